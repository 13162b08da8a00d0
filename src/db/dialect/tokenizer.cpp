/*
 * Splits SQL text into tokens, each with its starting character offset. Scanner walks the text
 * once and picks by the current character which reader takes the next token; blanks and comments
 * produce none. Strings and quoted names are stored without their surrounding quotes and with
 * doubled quotes collapsed. Binds lose their colon, and words keep their case; Token::isWord
 * compares them without case through equalsNoCase. Errors throw DatabaseError with a 1-based
 * position.
 */
#include "db/dialect/tokenizer.h"

#include <array>
#include <cctype>

#include "db/driver.h"

namespace korva::db::dialect {

namespace {

bool isWordStart(unsigned char c) {
    // Bytes from 0x80 up count as letters, so a multibyte UTF-8 character stays inside one word.
    return std::isalpha(c) || c == '_' || c >= 0x80;
}
bool isWordPart(unsigned char c) {
    // "$" and "#" may follow the first character, as in V$SESSION, but cannot start a word.
    return std::isalnum(c) || c == '_' || c == '$' || c == '#' || c >= 0x80;
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Longest match first.
constexpr std::array kMultiCharSymbols{
    std::string_view{"||"}, std::string_view{"<>"}, std::string_view{"!="}, std::string_view{"^="},
    std::string_view{"<="}, std::string_view{">="}, std::string_view{":="}, std::string_view{"=>"}};
constexpr std::string_view kSingleCharSymbols = "(),.;+-*/=<>@%";

[[noreturn]] void fail(std::string_view what, std::size_t offset) {
    throw DatabaseError("Texto SQL inválido: " + std::string(what) + " na posição " +
                        std::to_string(offset + 1) + ".");
}

class Scanner {
  public:
    explicit Scanner(std::string_view sql) : sql_(sql) {}

    std::vector<Token> run() {
        while (pos_ < sql_.size()) {
            const char c = sql_[pos_];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos_;
            } else if (startsWith("--")) {
                skipLineComment();
            } else if (startsWith("/*")) {
                skipBlockComment();
            } else if (c == '\'') {
                quoted('\'', Token::Kind::String, "literal de texto sem fim");
            } else if (c == '"') {
                quoted('"', Token::Kind::QuotedName, "nome entre aspas sem fim");
            } else if (isDigit(c) ||
                       (c == '.' && pos_ + 1 < sql_.size() && isDigit(sql_[pos_ + 1]))) {
                number();
            } else if (isWordStart(static_cast<unsigned char>(c))) {
                word();
            } else if (c == ':' && pos_ + 1 < sql_.size() &&
                       isWordPart(static_cast<unsigned char>(sql_[pos_ + 1]))) {
                bind();
            } else {
                symbol();
            }
        }
        return std::move(tokens_);
    }

  private:
    bool startsWith(std::string_view s) const { return sql_.substr(pos_).starts_with(s); }

    void push(Token::Kind kind, std::string text, std::size_t start) {
        tokens_.push_back(Token{kind, std::move(text), start});
    }

    void skipLineComment() {
        const auto end = sql_.find('\n', pos_);
        // A line comment at the very end, with no newline, runs to the end of the text.
        pos_ = end == std::string_view::npos ? sql_.size() : end + 1;
    }

    void skipBlockComment() {
        const auto end = sql_.find("*/", pos_ + 2);
        if (end == std::string_view::npos) fail("comentário sem fim", pos_);
        pos_ = end + 2;
    }

    // Doubled quote characters stand for one.
    void quoted(char quote, Token::Kind kind, std::string_view error) {
        const std::size_t start = pos_++;
        std::string text;
        for (;;) {
            if (pos_ >= sql_.size()) fail(error, start);
            const char c = sql_[pos_++];
            if (c != quote) {
                text += c;
            } else if (pos_ < sql_.size() && sql_[pos_] == quote) {
                text += quote;
                ++pos_;
            } else {
                break;
            }
        }
        push(kind, std::move(text), start);
    }

    void number() {
        const std::size_t start = pos_;
        while (pos_ < sql_.size() && isDigit(sql_[pos_])) ++pos_;
        if (pos_ < sql_.size() && sql_[pos_] == '.') {
            ++pos_;
            while (pos_ < sql_.size() && isDigit(sql_[pos_])) ++pos_;
        }
        // An exponent is taken only when digits follow: "1e5" is one number, while in "1e" the "e"
        // is then read as a word.
        if (pos_ < sql_.size() && (sql_[pos_] == 'e' || sql_[pos_] == 'E')) {
            std::size_t p = pos_ + 1;
            if (p < sql_.size() && (sql_[p] == '+' || sql_[p] == '-')) ++p;
            if (p < sql_.size() && isDigit(sql_[p])) {
                pos_ = p;
                while (pos_ < sql_.size() && isDigit(sql_[pos_])) ++pos_;
            }
        }
        push(Token::Kind::Number, std::string(sql_.substr(start, pos_ - start)), start);
    }

    void word() {
        const std::size_t start = pos_;
        while (pos_ < sql_.size() && isWordPart(static_cast<unsigned char>(sql_[pos_]))) ++pos_;
        push(Token::Kind::Word, std::string(sql_.substr(start, pos_ - start)), start);
    }

    void bind() {
        const std::size_t start = pos_++;
        while (pos_ < sql_.size() && isWordPart(static_cast<unsigned char>(sql_[pos_]))) ++pos_;
        // The token text leaves out the colon, but the offset still points at it.
        push(Token::Kind::Bind, std::string(sql_.substr(start + 1, pos_ - start - 1)), start);
    }

    // "(+)" may carry blanks inside, as people write "( + )".
    bool outerJoinMarker() {
        std::size_t p = pos_ + 1;
        auto skipBlanks = [&] {
            while (p < sql_.size() && std::isspace(static_cast<unsigned char>(sql_[p]))) ++p;
        };
        skipBlanks();
        if (p >= sql_.size() || sql_[p] != '+') return false;
        ++p;
        skipBlanks();
        if (p >= sql_.size() || sql_[p] != ')') return false;
        push(Token::Kind::Symbol, "(+)", pos_);
        pos_ = p + 1;
        return true;
    }

    void symbol() {
        // "(+)" is tried before a plain "(", so "( + )" becomes one symbol at the offset of its
        // "(". Otherwise the "(" is kept alone.
        if (sql_[pos_] == '(' && outerJoinMarker()) return;
        for (std::string_view s : kMultiCharSymbols) {
            if (startsWith(s)) {
                push(Token::Kind::Symbol, std::string(s), pos_);
                pos_ += s.size();
                return;
            }
        }
        // Any character outside both symbol lists fails at its own position.
        if (kSingleCharSymbols.find(sql_[pos_]) == std::string_view::npos) {
            fail(std::string("caractere '") + sql_[pos_] + "'", pos_);
        }
        push(Token::Kind::Symbol, std::string(1, sql_[pos_]), pos_);
        ++pos_;
    }

    std::string_view sql_;
    std::size_t pos_ = 0;
    std::vector<Token> tokens_;
};

}  // namespace

bool Token::isWord(std::string_view word) const {
    // Only Word tokens match, so a quoted name "SELECT" is never taken for the keyword.
    return kind == Kind::Word && equalsNoCase(text, word);
}

std::vector<Token> tokenize(std::string_view sql) {
    return Scanner(sql).run();
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    // Strings of different lengths never match. Otherwise the bytes are compared one by one after
    // std::toupper.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace korva::db::dialect
