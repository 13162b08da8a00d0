/*
 * Builds the name scopes the query translators hand to ScopeEntry: each table of a FROM or DML
 * target with the key it is referred to by, whether it is on the optional side of an outer join,
 * and the select list's aliases. SqlText::findColumn then resolves a column against these scopes,
 * innermost first, asking the catalogue which table holds it. A table whose columns cannot be
 * known keeps an empty table name, which makes an unqualified lookup in that scope give up rather
 * than guess. oracleTypeOfDeclared maps a catalogue's declared column type to an Oracle type.
 */
#include "db/dialect/scope.h"

#include <algorithm>

#include "db/ascii_case.h"
#include "db/dialect/translation.h"
#include "db/dialect/translators.h"

namespace korva::db::dialect {

namespace {

std::string nameKey(const Token& t) {
    // Quoted names keep their case and unquoted ones are folded to upper case, so t and T share a
    // key while "t" does not.
    return t.kind == Token::Kind::QuotedName ? t.text : upperAscii(t.text);
}

bool isName(const Token& t) {
    return t.kind == Token::Kind::QuotedName || (t.kind == Token::Kind::Word && !isReservedWord(t));
}

bool isJoinWord(const Token& t) {
    for (const char* w : {"JOIN", "LEFT", "RIGHT", "FULL", "INNER", "CROSS", "NATURAL", "OUTER"}) {
        if (t.isWord(w)) return true;
    }
    return false;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// One table reference at i and its alias, as translateTableRef and the FROM name them;
// i moves past them.
ScopeTable tableAt(const SqlText& text, std::size_t& i, std::size_t end) {
    ScopeTable table;
    // A subquery or TABLE(...) leaves table empty, so only an alias can name it and its columns
    // stay unknown.
    if (text.isSymbolAt(i, end, "(")) {
        i = text.closing(i) + 1;
    } else if (text.isWordAt(i, end, "TABLE") && text.isSymbolAt(i + 1, end, "(")) {
        i = text.closing(i + 1) + 1;
    } else {
        std::vector<const Token*> parts;
        while (i < end && (text.at(i).kind == Token::Kind::Word ||
                           text.at(i).kind == Token::Kind::QuotedName)) {
            parts.push_back(&text.at(i++));
            if (!text.isSymbolAt(i, end, ".")) break;
            ++i;
        }
        // One part: the table is referred to by its own name; a name defined by WITH has no
        // catalogue entry, so its table is cleared.
        if (parts.size() == 1) {
            table.table = nameKey(*parts.front());
            table.key = table.table;
            if (contains(text.withNames, table.table)) table.table.clear();
        } else if (parts.size() == 2) {
            std::string qualified = parts[0]->text + "." + parts[1]->text;
            table.table = sqliteObjectName(qualified);
            table.key = upperAscii(parts[1]->text);
        }
    }
    if (text.isWordAt(i, end, "AS")) ++i;
    // Join words are kept out so that in 'A LEFT JOIN B' LEFT is not taken as A's alias; an alias
    // replaces the key.
    if (i < end && isName(text.at(i)) && !isJoinWord(text.at(i))) table.key = nameKey(text.at(i++));
    // A table the catalogue does not hold is treated as one whose columns are unknown.
    if (!table.table.empty() && text.catalogue && !text.catalogue->holdsTable(table.table))
        table.table.clear();
    return table;
}

// "A LEFT JOIN B ON ... RIGHT JOIN C USING (...)": each table, the optional sides marked.
void addJoinChain(const SqlText& text, TokenRange range, std::vector<ScopeTable>& out) {
    std::size_t i = range.begin;
    const std::size_t chainStart = out.size();
    out.push_back(tableAt(text, i, range.end));
    while (i < range.end) {
        bool left = false, right = false;
        while (i < range.end && isJoinWord(text.at(i))) {
            const Token& w = text.at(i++);
            // FULL sets both sides; the loop stops after JOIN so the next token is the joined
            // table.
            left = left || w.isWord("LEFT") || w.isWord("FULL");
            right = right || w.isWord("RIGHT") || w.isWord("FULL");
            if (w.isWord("JOIN")) break;
        }
        // RIGHT or FULL makes every table already in this chain optional. Example: 'A LEFT JOIN B
        // RIGHT JOIN C' marks B at the first join, then A and B at the second, leaving C required.
        if (right) {
            for (std::size_t k = chainStart; k < out.size(); ++k) out[k].optional = true;
        }
        // Join words with no table after them end the chain.
        if (i >= range.end) break;
        ScopeTable joined = tableAt(text, i, range.end);
        joined.optional = left;
        out.push_back(std::move(joined));
        // The ON or USING condition, up to the next join.
        i = text.findTopLevel(i, range.end, isJoinWord);
    }
}

}  // namespace

QueryScope scopeOfFrom(const SqlText& text, TokenRange from, TokenRange where) {
    QueryScope scope;
    // Each comma-separated item is its own join chain; empty items add nothing.
    for (const TokenRange& item : text.splitTopLevel(from, ",")) {
        if (item.empty()) continue;
        addJoinChain(text, item, scope.tables);
    }
    // "A.X = B.Y(+)": B is the optional side.
    for (std::size_t i = where.begin; i < where.end; ++i) {
        // Subqueries are skipped whole so that their (+) markers do not mark this query's tables.
        if (text.at(i).isSymbol("(") && text.opensQuery(i)) {
            i = text.closing(i);
            continue;
        }
        // Only the qualified form counts: tokens i−3..i must be qualifier, '.', column and '(+)',
        // and the bound keeps i−3 inside the WHERE. An unqualified 'Y(+)' marks nothing.
        if (!text.at(i).isSymbol("(+)") || i < where.begin + 3 || !text.at(i - 2).isSymbol("."))
            continue;
        const std::string key = nameKey(text.at(i - 3));
        for (ScopeTable& table : scope.tables) {
            if (table.key == key) table.optional = true;
        }
    }
    return scope;
}

QueryScope scopeOfTarget(const SqlText& text, TokenRange target) {
    QueryScope scope;
    std::size_t i = target.begin;
    // A parenthesized target gives an empty scope.
    if (!text.isSymbolAt(i, target.end, "(")) scope.tables.push_back(tableAt(text, i, target.end));
    return scope;
}

std::vector<std::string> selectAliases(const SqlText& text, TokenRange list) {
    std::vector<std::string> aliases;
    for (const TokenRange& item : text.splitTopLevel(list, ",")) {
        // Example: 'T.X AS Y' and 'T.X Y' both give Y, while 'T.X' gives nothing because the token
        // before X is '.'.
        if (item.end - item.begin < 2) continue;
        const Token& last = text.at(item.end - 1);
        const Token& before = text.at(item.end - 2);
        // "expr AS alias" or "expr alias", where expr ends with an operand.
        const bool endsOperand =
            before.kind == Token::Kind::String || before.kind == Token::Kind::Number ||
            before.kind == Token::Kind::Bind || isName(before) || before.isWord("AS") ||
            before.isWord("END") || before.isSymbol(")");
        if (isName(last) && endsOperand) aliases.push_back(nameKey(last));
    }
    return aliases;
}

std::optional<ScopedColumn> SqlText::findColumn(const Token* qualifier, const Token& column) const {
    // Without a catalogue no column is resolved.
    if (!catalogue) return std::nullopt;
    const std::string name = upperAscii(column.text);
    auto factsIn = [&](const ScopeTable& table) -> std::optional<ScopedColumn> {
        if (table.table.empty()) return std::nullopt;
        const auto facts = catalogue->column(table.table, column.text);
        if (!facts) return std::nullopt;
        return ScopedColumn{*facts, table.optional};
    };
    // Scopes are searched from the innermost outward, so a correlated subquery finds an outer
    // table's column when none of its own tables holds it.
    for (auto scope = scopes.rbegin(); scope != scopes.rend(); ++scope) {
        // A qualifier stops at the first scope that has a table with that key, even when the
        // catalogue lacks the column there; only a scope without that key passes the search
        // outward.
        if (qualifier) {
            const std::string key = nameKey(*qualifier);
            for (const ScopeTable& table : scope->tables) {
                if (table.key == key) return factsIn(table);
            }
            continue;
        }
        // An ORDER BY may mean the select list's alias; a table of unknown columns may
        // hold the name; two tables holding it make it ambiguous.
        if (scope == scopes.rbegin() && contains(scope->selectAliases, name)) return std::nullopt;
        std::optional<ScopedColumn> found;
        int holders = 0;
        for (const ScopeTable& table : scope->tables) {
            // One table of unknown columns in the scope ends the search, since it might hold the
            // name.
            if (table.table.empty()) return std::nullopt;
            if (auto facts = factsIn(table)) {
                found = facts;
                ++holders;
            }
        }
        // When no table holds the name, the loop moves on to the enclosing scope.
        if (holders == 1) return found;
        if (holders > 1) return std::nullopt;
    }
    return std::nullopt;
}

OracleType oracleTypeOfDeclared(std::string_view declaredType) {
    const std::string type = upperAscii(declaredType);
    // Matches by prefix on the upper-cased type, so NUMBER(10,2) is Number and VARCHAR2(40) is
    // Text; DATE must match exactly, and anything else, such as TIMESTAMP, is Unknown.
    auto startsWith = [&](std::string_view prefix) { return type.rfind(prefix, 0) == 0; };
    if (type == "DATE") return OracleType::Date;
    for (std::string_view number : {"NUMBER", "INTEGER", "INT", "NUMERIC", "DECIMAL", "FLOAT",
                                    "SMALLINT", "REAL", "DOUBLE"}) {
        if (startsWith(number)) return OracleType::Number;
    }
    for (std::string_view text : {"VARCHAR", "CHAR", "NVARCHAR", "NCHAR", "CLOB", "TEXT", "LONG"}) {
        if (startsWith(text)) return OracleType::Text;
    }
    return OracleType::Unknown;
}

}  // namespace korva::db::dialect
