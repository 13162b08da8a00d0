#pragma once

// Splits Oracle SQL and PL/SQL text into tokens. Comments and blanks are dropped;
// everything the translator rewrites (names, literals, binds, operators) is one token.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "db/ascii_case.h"

namespace korva::db::dialect {

struct Token {
    enum class Kind {
        Word,        // unquoted identifier or keyword, as written
        QuotedName,  // "..." identifier; text holds the content without quotes
        String,      // '...' literal; text holds the content with '' unescaped
        Number,
        Bind,    // :name or :1; text holds the name without the colon
        Symbol,  // operators and punctuation, including "||", "(+)", ":="
    };
    Kind kind = Kind::Symbol;
    std::string text;
    std::size_t offset = 0;  // position in the source text, for messages

    bool isWord(std::string_view word) const;  // keyword test, any case
    bool isSymbol(std::string_view symbol) const { return kind == Kind::Symbol && text == symbol; }
};

// Throws DatabaseError on an unterminated literal, quoted name or comment, or on a
// character SQL has no use for.
std::vector<Token> tokenize(std::string_view sql);

bool equalsNoCase(std::string_view a, std::string_view b);

}  // namespace korva::db::dialect
