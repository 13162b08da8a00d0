/*
 * Holds the shared state of one text under translation. The constructor pairs each parenthesis
 * once with a stack, so findTopLevel and splitTopLevel can jump over a whole parenthesised group
 * in one step. fail, unsupported and refuse throw messages that point at a token's 1-based
 * character offset. noteBind gathers the bind names, and quoteString and quoteName write SQL
 * literals and identifiers.
 */
#include "db/dialect/sql_text.h"

#include <algorithm>

#include "db/driver.h"

namespace korva::db::dialect {

SqlText::SqlText(std::vector<Token> tokens)
    : tokens_(std::move(tokens)), closing_(tokens_.size(), 0) {
    // Indexes of "(" not yet closed; each ")" closes the latest one. closing_ is filled only at
    // "(" indexes and stays 0 elsewhere.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
        if (tokens_[i].isSymbol("(")) {
            open.push_back(i);
        } else if (tokens_[i].isSymbol(")")) {
            if (open.empty()) fail("parêntese fechado sem abertura", i);
            closing_[open.back()] = i;
            open.pop_back();
        }
    }
    if (!open.empty()) fail("parêntese aberto sem fechamento", open.back());
}

std::size_t SqlText::findTopLevel(std::size_t from, std::size_t end,
                                  const std::function<bool(const Token&)>& pred) const {
    for (std::size_t i = from; i < end; ++i) {
        if (tokens_[i].isSymbol("(")) {
            // Jumps to the matching ")" and the loop's ++i steps past it, so no token inside the
            // group is tested.
            i = closing_[i];
            continue;
        }
        if (pred(tokens_[i])) return i;
    }
    return end;
}

std::vector<TokenRange> SqlText::splitTopLevel(TokenRange range, std::string_view symbol) const {
    std::vector<TokenRange> parts;
    std::size_t start = range.begin;
    for (;;) {
        const std::size_t at =
            findTopLevel(start, range.end, [&](const Token& t) { return t.isSymbol(symbol); });
        // For "a , b ," the parts are {a}, {b} and an empty last part. An empty range gives one
        // empty part.
        parts.push_back({start, at});
        if (at == range.end) break;
        start = at + 1;
    }
    return parts;
}

bool SqlText::opensQuery(std::size_t open) const {
    std::size_t i = open + 1;
    while (i < tokens_.size() && tokens_[i].isSymbol("(")) ++i;
    return i < tokens_.size() && (tokens_[i].isWord("SELECT") || tokens_[i].isWord("WITH"));
}

void SqlText::fail(std::string_view what, std::size_t at) const {
    std::string message = "ORA-00900: instrução SQL inválida: " + std::string(what);
    if (at < tokens_.size()) {
        const Token& t = tokens_[at];
        // Token offsets are 0-based, and the message reports them 1-based.
        message += " (perto de \"" + t.text + "\", posição " + std::to_string(t.offset + 1) + ")";
    }
    throw DatabaseError(message + ".");
}

void SqlText::unsupported(std::string_view construct, std::size_t at) const {
    refuse("ORA-03001: recurso não implementado: " + std::string(construct), at);
}

void SqlText::refuse(std::string_view oraMessage, std::size_t at) const {
    std::string message(oraMessage);
    if (at < tokens_.size()) {
        const Token& t = tokens_[at];
        message += " (perto de \"" + t.text + "\", posição " + std::to_string(t.offset + 1) + ")";
    }
    throw DatabaseError(message);
}

// Names are compared without case, so a later spelling that differs only in case adds nothing.
void SqlText::noteBind(const std::string& name) {
    // :empresa and :EMPRESA are one SQLite parameter; the first spelling names it.
    const bool known = std::any_of(parameterNames_.begin(), parameterNames_.end(),
                                   [&](const std::string& n) { return equalsNoCase(n, name); });
    if (!known) parameterNames_.push_back(name);
}

namespace {

std::string quoted(std::string_view text, char quote) {
    std::string out(1, quote);
    for (char c : text) {
        out += c;
        // Each quote character inside is doubled, so O'Brien becomes 'O''Brien'.
        if (c == quote) out += quote;
    }
    out += quote;
    return out;
}

}  // namespace

std::string quoteString(std::string_view text) {
    return quoted(text, '\'');
}
std::string quoteName(std::string_view name) {
    return quoted(name, '"');
}

}  // namespace korva::db::dialect
