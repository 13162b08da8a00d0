#include "db/dialect/from_where.h"
#include "db/dialect/names.h"
#include "db/dialect/scope.h"
#include "db/dialect/translators.h"

namespace korva::db::dialect {

namespace {

std::string nameKeyOf(const Token& t) {
    return t.kind == Token::Kind::QuotedName ? t.text : upperAscii(t.text);
}

bool isSetOperator(const Token& t) {
    return t.isWord("UNION") || t.isWord("INTERSECT") || t.isWord("MINUS") || t.isWord("EXCEPT");
}

bool startsClause(const SqlText& text, std::size_t i, std::size_t end) {
    const Token& t = text.at(i);
    if (t.isWord("FROM") || t.isWord("WHERE") || t.isWord("HAVING")) return true;
    if (t.isWord("GROUP") || t.isWord("ORDER") || t.isWord("CONNECT"))
        return text.isWordAt(i + 1, end, "BY");
    return t.isWord("START") && text.isWordAt(i + 1, end, "WITH");
}

// True when the token can end an operand, so that a word after it is a column alias.
bool endsOperand(const Token& t) {
    switch (t.kind) {
        case Token::Kind::Word:
            return !isReservedWord(t) || t.isWord("END");
        case Token::Kind::QuotedName:
        case Token::Kind::String:
        case Token::Kind::Number:
        case Token::Kind::Bind:
            return true;
        case Token::Kind::Symbol:
            return t.isSymbol(")");
    }
    return false;
}

// Oracle's name for an unaliased expression: its text in upper case, blanks left out.
std::string expressionName(const SqlText& text, TokenRange range) {
    std::string name;
    for (std::size_t i = range.begin; i < range.end; ++i) {
        const Token& t = text.at(i);
        if (t.kind == Token::Kind::String) {
            name += "'" + upperAscii(t.text) + "'";
        } else if (t.kind == Token::Kind::Bind) {
            name += ":" + upperAscii(t.text);
        } else if (t.kind == Token::Kind::QuotedName) {
            name += t.text;
        } else {
            name += upperAscii(t.text);
        }
    }
    return name;
}

// One select-list item with the name Oracle gives its column: a quoted alias as written,
// an unquoted alias or column name in upper case. SQLite would keep the case as typed,
// and screens show these names (lookup columns, grid titles).
std::string translateSelectItem(SqlText& text, TokenRange item) {
    const std::size_t size = item.end - item.begin;
    const Token& last = text.at(item.end - 1);
    if (last.isSymbol("*")) return translateExpression(text, item).sql;

    const bool aliasToken = last.kind == Token::Kind::QuotedName ||
                            (last.kind == Token::Kind::Word && !isReservedWord(last));
    if (size >= 2 && aliasToken && !text.isSymbolAt(item.end - 2, item.end, ".")) {
        std::size_t exprEnd = item.end - 1;
        const bool withAs = text.isWordAt(exprEnd - 1, item.end, "AS");
        if (withAs) --exprEnd;
        if (withAs || endsOperand(text.at(exprEnd - 1))) {
            const std::string name =
                last.kind == Token::Kind::QuotedName ? last.text : upperAscii(last.text);
            return translateExpression(text, {item.begin, exprEnd}).sql + " AS " + quoteName(name);
        }
    }
    std::string name;
    const Token& first = text.at(item.begin);
    const bool erpObject = first.kind == Token::Kind::Word && isErpSchema(first.text);
    if (last.kind == Token::Kind::Word && !erpObject &&
        (size == 1 || text.isSymbolAt(item.end - 2, item.end, "."))) {
        name = upperAscii(last.text);  // a column, qualified or not
    } else if (last.kind == Token::Kind::QuotedName) {
        name = last.text;
    } else {
        name = expressionName(text, item);
    }
    return translateExpression(text, item).sql + " AS " + quoteName(name);
}

std::string translateSelectList(SqlText& text, TokenRange range) {
    std::string out;
    if (text.isWordAt(range.begin, range.end, "DISTINCT") ||
        text.isWordAt(range.begin, range.end, "UNIQUE") ||
        text.isWordAt(range.begin, range.end, "ALL")) {
        out = text.at(range.begin).isWord("ALL") ? "ALL " : "DISTINCT ";
        ++range.begin;
    }
    bool first = true;
    const bool outerRownum = text.rownumAllowed;
    text.rownumAllowed = true;
    for (const TokenRange& item : text.splitTopLevel(range, ",")) {
        if (item.empty()) text.fail("item vazio na lista do SELECT", item.begin);
        if (!first) out += ", ";
        first = false;
        out += translateSelectItem(text, item);
    }
    text.rownumAllowed = outerRownum;
    return out;
}

// "ROWNUM <= n", "ROWNUM < n" or "ROWNUM = 1" as the first or last condition of a WHERE:
// taken out of it and returned as the number of rows to keep (a SQLite expression).
std::string takeRownumLimit(SqlText& text, TokenRange& where) {
    auto isAnd = [](const Token& t) { return t.isWord("AND"); };
    auto isOr = [](const Token& t) { return t.isWord("OR"); };
    if (where.empty()) return {};
    std::vector<std::size_t> ands;
    for (std::size_t i = text.findTopLevel(where.begin, where.end, isAnd); i < where.end;
         i = text.findTopLevel(i + 1, where.end, isAnd))
        ands.push_back(i);
    const bool hasOr = text.findTopLevel(where.begin, where.end, isOr) < where.end;
    auto limitOf = [&](TokenRange c) -> std::string {
        if (c.end - c.begin < 3 || !text.at(c.begin).isWord("ROWNUM")) return {};
        const Token& op = text.at(c.begin + 1);
        if (!op.isSymbol("<=") && !op.isSymbol("<") && !op.isSymbol("=")) return {};
        const TokenRange value{c.begin + 2, c.end};
        const std::string n = translateExpression(text, value).sql;
        // SQLite reads a negative LIMIT as none.
        if (op.isSymbol("<=")) return "max(0, ora_floor(" + n + "))";
        if (op.isSymbol("<")) return "max(0, ora_sub(ora_ceil(" + n + "), 1))";
        // ROWNUM = 1 keeps one row; ROWNUM = n for n > 1 keeps none.
        return "CASE WHEN (" + n + ") = 1 THEN 1 ELSE 0 END";
    };
    if (hasOr) return {};
    const TokenRange first{where.begin, ands.empty() ? where.end : ands.front()};
    if (std::string n = limitOf(first); !n.empty()) {
        where.begin = ands.empty() ? where.end : ands.front() + 1;
        return n;
    }
    if (!ands.empty()) {
        const TokenRange last{ands.back() + 1, where.end};
        if (std::string n = limitOf(last); !n.empty()) {
            where.end = ands.back();
            return n;
        }
    }
    return {};
}

// One SELECT ... FROM ... WHERE ... [GROUP BY / HAVING / ORDER BY].
std::string translateSelect(SqlText& text, TokenRange range) {
    if (!text.isWordAt(range.begin, range.end, "SELECT")) text.fail("SELECT esperado", range.begin);
    std::vector<std::size_t> clauses;
    for (std::size_t i =
             text.findTopLevel(range.begin + 1, range.end, [](const Token&) { return true; });
         i < range.end;) {
        if (startsClause(text, i, range.end)) clauses.push_back(i);
        i = text.findTopLevel(i + 1, range.end, [](const Token&) { return true; });
    }
    clauses.push_back(range.end);

    auto clauseEnd = [&](std::size_t k) { return clauses[k + 1]; };
    // The FROM and WHERE, found first: the select list names their tables' columns.
    TokenRange from{clauses[0], clauses[0]};
    TokenRange where{clauses[0], clauses[0]};
    const bool hasFrom = clauses[0] < range.end && text.at(clauses[0]).isWord("FROM");
    const bool hasWhere = hasFrom && clauses[1] < range.end && text.at(clauses[1]).isWord("WHERE");
    if (hasFrom) from = {clauses[0] + 1, clauseEnd(0)};
    if (hasWhere) where = {clauses[1] + 1, clauseEnd(1)};
    const TokenRange list{range.begin + 1, clauses[0]};
    QueryScope scope = scopeOfFrom(text, from, where);
    scope.selectAliases = selectAliases(text, list);
    const ScopeEntry entry(text, std::move(scope));

    std::string out = "SELECT " + translateSelectList(text, list);
    std::string limit;
    std::size_t k = 0;
    if (hasFrom) {
        ++k;
        if (hasWhere) {
            limit = takeRownumLimit(text, where);
            ++k;
        }
        const FromWhere fw = translateFromWhere(text, from, where);
        out += " FROM " + fw.from;
        if (!fw.where.empty()) out += " WHERE " + fw.where;
    }
    if (clauses[k] < range.end) {
        if (text.at(clauses[k]).isWord("CONNECT") || text.at(clauses[k]).isWord("START"))
            text.unsupported("consulta hierárquica (CONNECT BY)", clauses[k]);
        if (text.at(clauses[k]).isWord("FROM") || text.at(clauses[k]).isWord("WHERE"))
            text.fail("cláusula fora de ordem", clauses[k]);
        out += " " + translateExpression(text, {clauses[k], range.end}).sql;
    }
    // Any n rows are what Oracle's ROWNUM gives before an ORDER BY; the first n sorted are
    // among them. The outer query keeps the LIMIT legal inside a UNION.
    if (!limit.empty()) return "SELECT * FROM (" + out + " LIMIT " + limit + ")";
    return out;
}

// A member of a compound query; "(SELECT ...)" loses its parentheses, which SQLite refuses there.
std::string translateMember(SqlText& text, TokenRange range) {
    if (text.isSymbolAt(range.begin, range.end, "(") && text.closing(range.begin) == range.end - 1)
        return translateQuery(text, {range.begin + 1, range.end - 1});
    return translateSelect(text, range);
}

// WITH name AS (query), ... query
std::string translateWith(SqlText& text, TokenRange range) {
    std::string out = "WITH ";
    std::size_t i = range.begin + 1;
    for (;;) {
        if (i >= range.end || text.at(i).kind != Token::Kind::Word)
            text.fail("nome da subconsulta do WITH esperado", i);
        out += text.at(i++).text;
        if (!text.isWordAt(i, range.end, "AS") || !text.isSymbolAt(i + 1, range.end, "("))
            text.fail("AS ( esperado no WITH", i);
        const std::size_t close = text.closing(i + 1);
        out += " AS (" + translateQuery(text, {i + 2, close}) + ")";
        text.withNames.push_back(nameKeyOf(text.at(i - 1)));
        i = close + 1;
        if (!text.isSymbolAt(i, range.end, ",")) break;
        out += ", ";
        ++i;
    }
    return out + " " + translateQuery(text, {i, range.end});
}

}  // namespace

std::string translateQuery(SqlText& text, TokenRange range) {
    if (range.empty()) text.fail("consulta vazia", range.begin);
    if (text.isWordAt(range.begin, range.end, "WITH")) return translateWith(text, range);
    std::string out;
    std::size_t start = range.begin;
    const bool outerCompound = text.inCompound;
    text.inCompound = text.findTopLevel(start, range.end, isSetOperator) < range.end;
    for (;;) {
        const std::size_t op = text.findTopLevel(start, range.end, isSetOperator);
        out += translateMember(text, {start, op});
        if (op == range.end) break;
        std::size_t next = op + 1;
        if (text.at(op).isWord("MINUS") || text.at(op).isWord("EXCEPT")) {
            out += " EXCEPT ";
        } else {
            out += " " + upperAscii(text.at(op).text);
            if (text.isWordAt(next, range.end, "ALL")) {
                out += " ALL";
                ++next;
            }
            out += " ";
        }
        start = next;
    }
    text.inCompound = outerCompound;
    return out;
}

}  // namespace korva::db::dialect
