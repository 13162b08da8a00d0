#include "db/dialect/names.h"
#include "db/dialect/translators.h"

namespace korva::db::dialect {

namespace {

// A dotted name starting at i: its parts as written; i moves past it.
std::vector<const Token*> dottedName(SqlText& text, std::size_t& i, std::size_t end) {
    std::vector<const Token*> parts;
    for (;;) {
        if (i >= end ||
            (text.at(i).kind != Token::Kind::Word && text.at(i).kind != Token::Kind::QuotedName))
            text.fail("nome de tabela esperado", i);
        parts.push_back(&text.at(i++));
        if (!text.isSymbolAt(i, end, ".")) break;
        ++i;
    }
    if (text.isSymbolAt(i, end, "@")) text.unsupported("database link (@)", i);
    return parts;
}

std::string qualifiedText(const std::vector<const Token*>& parts) {
    std::string out;
    for (const Token* p : parts) out += (out.empty() ? "" : ".") + p->text;
    return out;
}

}  // namespace

TableRef translateTableRef(SqlText& text, std::size_t& i, std::size_t end) {
    if (text.isSymbolAt(i, end, "(")) {
        const std::size_t close = text.closing(i);
        if (!text.opensQuery(i)) text.fail("subconsulta esperada", i);
        TableRef ref{"(" + translateQuery(text, {i + 1, close}) + ")", {}};
        i = close + 1;
        return ref;
    }
    if (text.isWordAt(i, end, "TABLE") && text.isSymbolAt(i + 1, end, "(")) {
        // TABLE(pkg.function) reads a pipelined function; the engine offers its rows as a
        // table of that name.
        const std::size_t close = text.closing(i + 1);
        std::size_t j = i + 2;
        const auto parts = dottedName(text, j, close);
        if (j != close) text.unsupported("TABLE() com argumentos ou expressão", j);
        i = close + 1;
        return {quoteName(sqliteObjectName(qualifiedText(parts))), {}};
    }
    const auto parts = dottedName(text, i, end);
    if (parts.size() == 1) {
        const Token& only = *parts.front();
        if (only.kind == Token::Kind::QuotedName) return {quoteName(only.text), {}};
        // Objects outside the ERP schemas (DUAL, DBA_JOBS, ...) keep their plain name.
        return {upperAscii(only.text), {}};
    }
    if (parts.size() > 2) text.fail("nome de tabela com partes demais", i - 1);
    return {quoteName(sqliteObjectName(qualifiedText(parts))), upperAscii(parts.back()->text)};
}

}  // namespace korva::db::dialect
