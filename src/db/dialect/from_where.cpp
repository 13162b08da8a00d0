/*
 * Translates an Oracle FROM list and WHERE clause into SQLite form, turning conditions marked with
 * "(+)" into LEFT JOIN ... ON clauses. Each comma-separated FROM item becomes a FromItem carrying
 * the key that conditions use to qualify its columns. The WHERE clause is split into top-level AND
 * terms. A term with a marker is attached to the item it outer-joins, and every other term is
 * ANDed into the remaining condition. arrange then writes the inner items separated by commas,
 * followed by the outer items in an order that respects the tables their ON conditions name.
 */
#include "db/dialect/from_where.h"

#include <set>

#include "db/dialect/translators.h"

namespace korva::db::dialect {

namespace {

struct FromItem {
    std::string sql;                  // table reference with its alias
    std::string key;                  // what conditions qualify its columns with; may be empty
    std::vector<std::string> on;      // outer-join conditions: the item becomes a LEFT JOIN
    std::set<std::string> dependsOn;  // other items named in those conditions
};

// Quoted names keep their exact text and unquoted ones are uppercased, so emp and EMP share the
// key EMP while a quoted "emp" keeps emp and matches neither.
std::string nameKey(const Token& t) {
    return t.kind == Token::Kind::QuotedName ? t.text : upperAscii(t.text);
}

bool isJoinWord(const Token& t) {
    for (const char* w : {"JOIN", "LEFT", "RIGHT", "FULL", "INNER", "CROSS", "NATURAL"}) {
        if (t.isWord(w)) return true;
    }
    return false;
}

// A table reference and its optional alias; Oracle writes no AS there, SQLite accepts both.
FromItem tableWithAlias(SqlText& text, std::size_t& i, std::size_t end) {
    const std::size_t start = i;
    const TableRef ref = translateTableRef(text, i, end);
    if (text.isWordAt(i, end, "AS")) ++i;
    FromItem item;
    // Only a word that isReservedWord rejects or a quoted name is taken as the alias, so a keyword
    // following the table is not swallowed as one.
    if (i < end && ((text.at(i).kind == Token::Kind::Word && !isReservedWord(text.at(i))) ||
                    text.at(i).kind == Token::Kind::QuotedName)) {
        const Token& alias = text.at(i++);
        item.sql = ref.sql + " " +
                   (alias.kind == Token::Kind::QuotedName ? quoteName(alias.text) : alias.text);
        item.key = nameKey(alias);
    } else if (!ref.defaultAlias.empty()) {
        item.sql = ref.sql + " " + ref.defaultAlias;
        item.key = ref.defaultAlias;
    } else {
        item.sql = ref.sql;
        // Without an alias the key falls back to the first token of the reference; a reference
        // opening with a symbol or TABLE gets an empty key, which no marked condition can target.
        if (text.at(start).kind != Token::Kind::Symbol && !text.at(start).isWord("TABLE"))
            item.key = nameKey(text.at(start));
    }
    return item;
}

// "A JOIN B ON ..." chains written in ANSI syntax are kept as they are, names translated.
FromItem joinChain(SqlText& text, TokenRange range) {
    std::size_t i = range.begin;
    FromItem item = tableWithAlias(text, i, range.end);
    // Clearing the key means no (+) condition can pick a whole join chain as its target; such a
    // condition fails as naming a table outside the FROM.
    item.key.clear();
    while (i < range.end) {
        std::string words;
        // Collects join words up to and including JOIN, so "LEFT OUTER JOIN" yields " LEFT OUTER
        // JOIN"; OUTER is accepted only here, not as the start of a new join.
        while (i < range.end && (isJoinWord(text.at(i)) || text.at(i).isWord("OUTER"))) {
            const bool last = text.at(i).isWord("JOIN");
            words += " " + upperAscii(text.at(i++).text);
            if (last) break;
        }
        // Reaching this with no join word means a token other than ON, USING or a join keyword
        // follows the joined table.
        if (words.empty()) text.fail("item do FROM inesperado", i);
        item.sql += words + " " + tableWithAlias(text, i, range.end).sql;
        if (text.isWordAt(i, range.end, "ON")) {
            // The ON condition runs until the next top-level join word, which starts the next link
            // of the chain.
            const std::size_t onEnd = text.findTopLevel(i + 1, range.end, isJoinWord);
            item.sql += " ON " + translateExpression(text, {i + 1, onEnd}).sql;
            i = onEnd;
        } else if (text.isWordAt(i, range.end, "USING")) {
            const std::size_t usingEnd = text.findTopLevel(i + 1, range.end, isJoinWord);
            item.sql += " USING " + translateExpression(text, {i + 1, usingEnd}).sql;
            i = usingEnd;
        }
    }
    return item;
}

FromItem fromItem(SqlText& text, TokenRange range) {
    if (range.empty()) text.fail("item vazio no FROM", range.begin);
    // A JOIN anywhere at top level makes the item an ANSI chain; otherwise it must be exactly one
    // table with an optional alias.
    if (text.findTopLevel(range.begin, range.end,
                          [](const Token& t) { return t.isWord("JOIN"); }) != range.end)
        return joinChain(text, range);
    std::size_t i = range.begin;
    FromItem item = tableWithAlias(text, i, range.end);
    if (i != range.end) text.fail("item do FROM inesperado", i);
    return item;
}

// Top-level AND terms of a condition. A top-level OR binds looser than AND, so such a
// condition stays one term; the AND of BETWEEN belongs to it.
std::vector<TokenRange> conjuncts(SqlText& text, TokenRange range) {
    if (range.empty()) return {};
    if (text.findTopLevel(range.begin, range.end, [](const Token& t) { return t.isWord("OR"); }) !=
        range.end)
        return {range};
    std::vector<TokenRange> out;
    // The first AND after a BETWEEN is its upper bound, so "a BETWEEN 1 AND 2 AND b = 3" gives the
    // two terms "a BETWEEN 1 AND 2" and "b = 3".
    bool inBetween = false;
    std::size_t start = range.begin;
    for (std::size_t i = range.begin; i < range.end; ++i) {
        const Token& t = text.at(i);
        if (t.isSymbol("(")) {
            // Parenthesized groups are skipped whole, so an AND inside them never splits the term.
            i = text.closing(i);
        } else if (t.isWord("BETWEEN")) {
            inBetween = true;
        } else if (t.isWord("AND")) {
            if (inBetween) {
                inBetween = false;
            } else {
                out.push_back({start, i});
                start = i + 1;
            }
        }
    }
    out.push_back({start, range.end});
    for (const TokenRange& r : out) {
        // A dangling AND, as in "a = 1 AND", leaves an empty term and fails here.
        if (r.empty()) text.fail("condição vazia", r.begin);
    }
    return out;
}

// Calls visit(i) for every token of the range outside subqueries, which handle their own.
template <class Visit>
void scanOutsideSubqueries(SqlText& text, TokenRange range, Visit visit) {
    for (std::size_t i = range.begin; i < range.end; ++i) {
        if (text.at(i).isSymbol("(") && text.opensQuery(i)) {
            i = text.closing(i);
            continue;
        }
        visit(i);
    }
}

// The item whose columns carry "(+)" in this condition; empty when there is none.
std::string outerJoinedKey(SqlText& text, TokenRange range) {
    std::string key;
    scanOutsideSubqueries(text, range, [&](std::size_t i) {
        if (!text.at(i).isSymbol("(+)")) return;
        // The marker must follow the pattern qualifier . column (+), so e.dept_id(+) yields the
        // key E; a bare column(+) fails because its table cannot be told.
        if (i < range.begin + 3 || !text.at(i - 2).isSymbol(".") ||
            text.at(i - 3).kind == Token::Kind::Symbol)
            text.fail("junção externa (+) em coluna sem o nome da tabela", i);
        const std::string k = nameKey(text.at(i - 3));
        // Markers on two different tables in one term cannot become a single ON clause.
        if (!key.empty() && key != k)
            text.unsupported("junção externa (+) com mais de uma tabela na mesma condição", i);
        key = k;
    });
    return key;
}

// Collects every name followed by "." but not preceded by one, so in a.b.c only A counts;
// subqueries are not skipped here.
std::set<std::string> qualifiersIn(SqlText& text, TokenRange range) {
    std::set<std::string> keys;
    for (std::size_t i = range.begin; i + 1 < range.end; ++i) {
        const Token& t = text.at(i);
        if (t.kind != Token::Kind::Word && t.kind != Token::Kind::QuotedName) continue;
        if (!text.at(i + 1).isSymbol(".")) continue;
        if (i > range.begin && text.at(i - 1).isSymbol(".")) continue;
        keys.insert(nameKey(t));
    }
    return keys;
}

// Inner items keep their order; each outer-joined item follows every item its ON names,
// since SQLite resolves an ON only against the tables before it.
std::string arrange(SqlText& text, std::vector<FromItem>& items, std::size_t at) {
    std::string out;
    std::set<std::string> placed;
    std::vector<FromItem*> pending;
    for (FromItem& item : items) {
        if (!item.on.empty()) {
            pending.push_back(&item);
            continue;
        }
        out += (out.empty() ? "" : ", ") + item.sql;
        placed.insert(item.key);
    }
    // If every item is outer-joined, nothing remains to start the FROM list.
    if (out.empty()) text.unsupported("junção externa (+) em todas as tabelas do FROM", at);
    std::set<std::string> outerKeys;
    for (const FromItem* item : pending) outerKeys.insert(item->key);
    while (!pending.empty()) {
        auto ready = pending.begin();
        for (; ready != pending.end(); ++ready) {
            bool ok = true;
            for (const std::string& dep : (*ready)->dependsOn) {
                // Only an outer item not yet placed blocks; inner items, the item's own key and
                // names absent from the FROM never block. With A inner, B's ON naming A and B, and
                // C's naming B and C, the output is "A LEFT JOIN B ON ... LEFT JOIN C ON ...".
                if (dep != (*ready)->key && outerKeys.count(dep) && !placed.count(dep)) ok = false;
            }
            if (ok) break;
        }
        // No pending item can be placed only when their ON conditions name each other in a cycle.
        if (ready == pending.end()) text.unsupported("junções externas (+) circulares", at);
        FromItem& item = **ready;
        out += " LEFT JOIN " + item.sql + " ON ";
        // Several marked terms for one item are ANDed into its single ON clause.
        for (std::size_t k = 0; k < item.on.size(); ++k) out += (k ? " AND " : "") + item.on[k];
        placed.insert(item.key);
        pending.erase(ready);
    }
    return out;
}

}  // namespace

FromWhere translateFromWhere(SqlText& text, TokenRange from, TokenRange where) {
    std::vector<FromItem> items;
    for (const TokenRange& r : text.splitTopLevel(from, ",")) items.push_back(fromItem(text, r));

    std::string remaining;
    for (const TokenRange& condition : conjuncts(text, where)) {
        const std::string key = outerJoinedKey(text, condition);
        if (key.empty()) {
            remaining +=
                (remaining.empty() ? "" : " AND ") + translateExpression(text, condition).sql;
            continue;
        }
        FromItem* target = nullptr;
        for (FromItem& item : items) {
            // Without a break, the last item with a matching key becomes the target when keys
            // repeat.
            if (item.key == key) target = &item;
        }
        if (!target) text.fail("junção externa (+) com tabela fora do FROM", condition.begin);
        // The flag allows "(+)" only while the marked term is translated; it is reset before any
        // other term is handled.
        text.outerMarkersAllowed = true;
        target->on.push_back(translateExpression(text, condition).sql);
        text.outerMarkersAllowed = false;
        for (const std::string& q : qualifiersIn(text, condition)) target->dependsOn.insert(q);
    }
    // The remaining condition is empty when every term was an outer-join term; the FROM start
    // serves as the error position for arrange.
    return {arrange(text, items, from.begin), remaining};
}

}  // namespace korva::db::dialect
