#include "db/dialect/names.h"
#include "db/dialect/translators.h"

namespace korva::db::dialect {

namespace {

// The table of INSERT/UPDATE/DELETE with its alias; an ERP table without one gets its
// last name part, so "PARAMETROS.CODIGO_EMPRESA" in the statement still resolves.
std::string targetTable(SqlText& text, std::size_t& i, std::size_t end) {
    if (text.isSymbolAt(i, end, "(")) text.fail("alvo do comando deve ser uma tabela", i);
    const TableRef ref = translateTableRef(text, i, end);
    if (i < end && text.at(i).kind == Token::Kind::Word && !isReservedWord(text.at(i)))
        return ref.sql + " AS " + text.at(i++).text;
    if (!ref.defaultAlias.empty()) return ref.sql + " AS " + ref.defaultAlias;
    return ref.sql;
}

std::size_t findWord(SqlText& text, std::size_t from, std::size_t end, std::string_view word) {
    return text.findTopLevel(from, end, [&](const Token& t) { return t.isWord(word); });
}

std::string translateInsert(SqlText& text, TokenRange range) {
    std::size_t i = range.begin + 1;
    if (!text.isWordAt(i, range.end, "INTO")) text.fail("INTO esperado", i);
    ++i;
    std::string out = "INSERT INTO " + targetTable(text, i, range.end);
    if (text.isSymbolAt(i, range.end, "(") && !text.opensQuery(i)) {
        const std::size_t close = text.closing(i);
        out += " (" + translateExpression(text, {i + 1, close}).sql + ")";
        i = close + 1;
    }
    if (text.isWordAt(i, range.end, "VALUES"))
        return out + " VALUES " + translateExpression(text, {i + 1, range.end}).sql;
    return out + " " + translateQuery(text, {i, range.end});
}

std::string translateUpdate(SqlText& text, TokenRange range) {
    std::size_t i = range.begin + 1;
    std::string out = "UPDATE " + targetTable(text, i, range.end);
    if (!text.isWordAt(i, range.end, "SET")) text.fail("SET esperado", i);
    const std::size_t where = findWord(text, i + 1, range.end, "WHERE");
    out += " SET " + translateExpression(text, {i + 1, where}).sql;
    if (where < range.end) out += " WHERE " + translateExpression(text, {where + 1, range.end}).sql;
    return out;
}

std::string translateDelete(SqlText& text, TokenRange range) {
    std::size_t i = range.begin + 1;
    if (text.isWordAt(i, range.end, "FROM")) ++i;
    std::string out = "DELETE FROM " + targetTable(text, i, range.end);
    if (i < range.end) {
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
    if (first.isWord("SELECT") || first.isWord("WITH") || first.isSymbol("(")) {
        returnsRows = true;
        return translateQuery(text, range);
    }
    if (first.isWord("INSERT")) return translateInsert(text, range);
    if (first.isWord("UPDATE")) return translateUpdate(text, range);
    if (first.isWord("DELETE")) return translateDelete(text, range);
    text.unsupported("comando " + upperAscii(first.text), range.begin);
}

}  // namespace korva::db::dialect
