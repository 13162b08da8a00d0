/*
 * Translates one Oracle statement into SQLite text. translateStatement chooses by the first token.
 * Queries go to translateQuery and set returnsRows. INSERT, UPDATE and DELETE first read their
 * target with targetTable, then push the target's scope with a ScopeEntry, so that columns named
 * later resolve to their declared types; the scope is popped when the function returns. Values
 * written to columns pass through assigned, which wraps them in a conversion function or refuses a
 * number/date mix with ORA-00932.
 */
#include "db/dialect/names.h"
#include "db/dialect/scope.h"
#include "db/dialect/translators.h"

namespace korva::db::dialect {

namespace {

// The table of INSERT/UPDATE/DELETE with its alias; an ERP table without one gets its
// last name part, so "PARAMETROS.CODIGO_EMPRESA" in the statement still resolves.
std::string targetTable(SqlText& text, std::size_t& i, std::size_t end) {
    // A subquery is refused as a target here, although translateTableRef would accept one.
    if (text.isSymbolAt(i, end, "(")) text.fail("alvo do comando deve ser uma tabela", i);
    const TableRef ref = translateTableRef(text, i, end);
    // A following non-reserved word is the alias. i moves past it, so the caller's range for the
    // scope covers both table and alias.
    if (i < end && text.at(i).kind == Token::Kind::Word && !isReservedWord(text.at(i)))
        return ref.sql + " AS " + text.at(i++).text;
    if (!ref.defaultAlias.empty()) return ref.sql + " AS " + ref.defaultAlias;
    return ref.sql;
}

std::size_t findWord(SqlText& text, std::size_t from, std::size_t end, std::string_view word) {
    return text.findTopLevel(from, end, [&](const Token& t) { return t.isWord(word); });
}

const char* typeName(OracleType type) {
    switch (type) {
        case OracleType::Number:
            return "NUMBER";
        case OracleType::Date:
            return "DATE";
        default:
            return "CHAR";
    }
}

// A value written to a column converts to the column's type as Oracle converts it: a text
// into a DATE in the session's date format, a text into a NUMBER as a number, a number or a
// date into a text as the session writes them. A number and a date never convert into each
// other. Values typed only at run time convert there.
std::string assigned(SqlText& text, const Expr& value, OracleType column, std::size_t at) {
    using T = OracleType;
    // The value passes unchanged when the column's type is unknown, when the types already agree,
    // or when the value is the literal NULL.
    if (column == T::Unknown || value.type == column || value.sql == "NULL") return value.sql;
    const bool numberAndDate = (column == T::Date && value.type == T::Number) ||
                               (column == T::Number && value.type == T::Date);
    if (numberAndDate)
        text.refuse(std::string("ORA-00932: tipos de dados inconsistentes: esperado ") +
                        typeName(column) + " obtido " + typeName(value.type),
                    at);
    // A value of Unknown type is converted at run time: for a DATE column it becomes
    // ora_assign_date(value).
    if (value.type == T::Unknown) {
        const char* function = column == T::Date     ? "ora_assign_date("
                               : column == T::Number ? "ora_assign_number("
                                                     : "ora_assign_text(";
        return function + value.sql + ")";
    }
    if (column == T::Date) return "ora_to_date(" + value.sql + ")";
    if (column == T::Number) return "ora_to_number(" + value.sql + ")";
    return "ora_to_char(" + value.sql + ")";
}

// The type the catalogue declares for a column named [qualifier.]name at range.
OracleType columnType(SqlText& text, TokenRange name) {
    const std::size_t n = name.end - name.begin;
    // Only "col" (one token) or "q.col" (three tokens, the middle one a dot) are looked up. Any
    // other shape gives Unknown, and assigned then passes the value unchanged.
    const bool plain = n == 1 || (n == 3 && text.isSymbolAt(name.begin + 1, name.end, "."));
    if (!plain) return OracleType::Unknown;
    const Token* qualifier = n == 3 ? &text.at(name.begin) : nullptr;
    const auto found = text.findColumn(qualifier, text.at(name.end - 1));
    return found ? found->facts.type : OracleType::Unknown;
}

// "VALUES (a, b, ...)" for the listed columns, each value as its column's type.
std::string translateValues(SqlText& text, TokenRange values,
                            const std::vector<TokenRange>& columns) {
    // Per-column conversion applies only when the range is exactly one parenthesised group and a
    // column list was given. Other forms are translated as one plain expression.
    const bool oneRow = text.isSymbolAt(values.begin, values.end, "(") &&
                        text.closing(values.begin) == values.end - 1;
    if (!oneRow || columns.empty()) return translateExpression(text, values).sql;
    const auto items = text.splitTopLevel({values.begin + 1, values.end - 1}, ",");
    // With 3 columns, 2 values give ORA-00947 and 4 values give ORA-00913.
    if (items.size() != columns.size())
        text.refuse(items.size() < columns.size() ? "ORA-00947: não há valores suficientes"
                                                  : "ORA-00913: valores demais",
                    values.begin);
    std::string out = "(";
    for (std::size_t k = 0; k < items.size(); ++k) {
        // An empty item, as in "(1,,2)", fails before translation.
        if (items[k].empty()) text.fail("valor vazio", items[k].begin);
        const Expr value = translateExpression(text, items[k]);
        out +=
            (k ? " , " : "") + assigned(text, value, columnType(text, columns[k]), items[k].begin);
    }
    return out + ")";
}

// "col = value, ..." of an UPDATE, each value as its column's type.
std::string translateSet(SqlText& text, TokenRange set) {
    std::string out;
    for (const TokenRange& item : text.splitTopLevel(set, ",")) {
        if (!out.empty()) out += ", ";
        const std::size_t eq =
            text.findTopLevel(item.begin, item.end, [](const Token& t) { return t.isSymbol("="); });
        // An item that starts with "(" or has no "= value" is translated whole. This covers the
        // tuple form (a, b) = (SELECT ...).
        if (item.empty() || text.at(item.begin).isSymbol("(") || eq >= item.end ||
            eq + 1 >= item.end) {
            out += translateExpression(text, item).sql;  // (a, b) = (SELECT ...)
            continue;
        }
        const TokenRange column{item.begin, eq};
        const Expr value = translateExpression(text, {eq + 1, item.end});
        out += translateExpression(text, column).sql + " = " +
               assigned(text, value, columnType(text, column), eq + 1);
    }
    return out;
}

std::string translateInsert(SqlText& text, TokenRange range) {
    std::size_t i = range.begin + 1;
    if (!text.isWordAt(i, range.end, "INTO")) text.fail("INTO esperado", i);
    ++i;
    const std::size_t target = i;
    std::string out = "INSERT INTO " + targetTable(text, i, range.end);
    // The range {target, i} is taken after targetTable has advanced i, so it includes the alias.
    // entry lives until return, so the VALUES list or the query is translated with the target in
    // scope.
    const ScopeEntry entry(text, scopeOfTarget(text, {target, i}));
    std::vector<TokenRange> columns;
    // A "(" that does not open a subquery is the column list; INSERT INTO t (SELECT ...) goes to
    // translateQuery instead.
    if (text.isSymbolAt(i, range.end, "(") && !text.opensQuery(i)) {
        const std::size_t close = text.closing(i);
        out += " (" + translateExpression(text, {i + 1, close}).sql + ")";
        // The column ranges are kept so that translateValues can pair them with the VALUES items
        // by position.
        columns = text.splitTopLevel({i + 1, close}, ",");
        i = close + 1;
    }
    if (text.isWordAt(i, range.end, "VALUES"))
        return out + " VALUES " + translateValues(text, {i + 1, range.end}, columns);
    return out + " " + translateQuery(text, {i, range.end});
}

std::string translateUpdate(SqlText& text, TokenRange range) {
    std::size_t i = range.begin + 1;
    std::string out = "UPDATE " + targetTable(text, i, range.end);
    const ScopeEntry entry(text, scopeOfTarget(text, {range.begin + 1, i}));
    if (!text.isWordAt(i, range.end, "SET")) text.fail("SET esperado", i);
    // The SET list ends at the first top-level WHERE, so a WHERE inside a subquery value stays
    // part of that value.
    const std::size_t where = findWord(text, i + 1, range.end, "WHERE");
    out += " SET " + translateSet(text, {i + 1, where});
    if (where < range.end) out += " WHERE " + translateExpression(text, {where + 1, range.end}).sql;
    return out;
}

std::string translateDelete(SqlText& text, TokenRange range) {
    std::size_t i = range.begin + 1;
    // FROM is optional after DELETE.
    if (text.isWordAt(i, range.end, "FROM")) ++i;
    const std::size_t target = i;
    std::string out = "DELETE FROM " + targetTable(text, i, range.end);
    const ScopeEntry entry(text, scopeOfTarget(text, {target, i}));
    if (i < range.end) {
        // Whatever follows the target and alias must begin with WHERE.
        if (!text.isWordAt(i, range.end, "WHERE")) text.fail("WHERE esperado", i);
        out += " WHERE " + translateExpression(text, {i + 1, range.end}).sql;
    }
    return out;
}

}  // namespace

std::string translateStatement(SqlText& text, TokenRange range, bool& returnsRows) {
    returnsRows = false;
    if (range.empty()) text.fail("comando vazio", range.begin);
    const Token& first = text.at(range.begin);
    // A leading "(" is taken as a parenthesised query.
    if (first.isWord("SELECT") || first.isWord("WITH") || first.isSymbol("(")) {
        returnsRows = true;
        return translateQuery(text, range);
    }
    if (first.isWord("INSERT")) return translateInsert(text, range);
    if (first.isWord("UPDATE")) return translateUpdate(text, range);
    if (first.isWord("DELETE")) return translateDelete(text, range);
    // unsupported never returns, so the function needs no final return.
    text.unsupported("comando " + upperAscii(first.text), range.begin);
}

}  // namespace korva::db::dialect
