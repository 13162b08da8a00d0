/*
 * Parses a SET ROLE statement by scanning characters directly instead of tokens. Reader keeps one
 * cursor over the text: name, keyword and semicolon each skip blanks first, and keyword puts the
 * cursor back when the next name does not match, so parseSetRole can probe for the optional
 * IDENTIFIED BY clause. Text that does not begin with SET ROLE yields nullopt; after that, a
 * missing role, BY or password, or anything left over, throws through malformed.
 */
#include "db/dialect/set_role.h"

#include <cctype>

#include "db/dialect/tokenizer.h"
#include "db/driver.h"

namespace korva::db::dialect {

namespace {

class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    void skipBlanks() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    bool atEnd() {
        skipBlanks();
        return pos_ >= text_.size();
    }
    // A name as SQL writes it: "Quoted" (kept) or plain (upper-cased).
    std::optional<std::string> name() {
        skipBlanks();
        if (pos_ < text_.size() && text_[pos_] == '"') {
            const auto close = text_.find('"', pos_ + 1);
            if (close == std::string_view::npos) return std::nullopt;
            std::string out(text_.substr(pos_ + 1, close - pos_ - 1));
            pos_ = close + 1;
            return out;
        }
        const std::size_t start = pos_;
        // A plain name runs to the next blank, semicolon or quote, so a password such as ab#1!x is
        // taken whole.
        while (pos_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_])) &&
               text_[pos_] != ';' && text_[pos_] != '"')
            ++pos_;
        if (pos_ == start) return std::nullopt;
        return std::string(text_.substr(start, pos_ - start));
    }
    bool keyword(std::string_view word) {
        skipBlanks();
        const std::size_t save = pos_;
        auto n = name();
        if (n && equalsNoCase(*n, word)) return true;
        pos_ = save;
        return false;
    }
    bool semicolon() {
        skipBlanks();
        if (pos_ < text_.size() && text_[pos_] == ';') {
            ++pos_;
            return true;
        }
        return false;
    }
    std::size_t position() const { return pos_; }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

[[noreturn]] void malformed() {
    throw DatabaseError("ORA-00900: instrução SQL inválida: comando SET ROLE inválido.");
}

}  // namespace

std::optional<SetRole> parseSetRole(std::string_view sql) {
    Reader r(sql);
    if (!r.keyword("SET") || !r.keyword("ROLE")) return std::nullopt;
    SetRole out;
    r.skipBlanks();
    // The quote is looked at before name() consumes it, because name() returns a quoted role
    // without its quotes, and only the unquoted spelling is upper-cased.
    const bool quotedRole = r.position() < sql.size() && sql[r.position()] == '"';
    auto role = r.name();
    if (!role || role->empty()) malformed();
    out.role = quotedRole ? *role : upperAscii(*role);
    if (r.keyword("IDENTIFIED")) {
        if (!r.keyword("BY")) malformed();
        auto password = r.name();
        if (!password) malformed();
        out.password = *password;
    }
    // One trailing semicolon is optional; any text after it leaves atEnd false.
    r.semicolon();
    if (!r.atEnd()) malformed();
    return out;
}

}  // namespace korva::db::dialect
