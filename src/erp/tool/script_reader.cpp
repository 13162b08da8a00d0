/*
 * Reads the input line by line and gathers lines into one statement until a terminator. Plain
 * statements end with a line ending in ';', and text starting with BEGIN or DECLARE ends with a
 * lone '/'. Blank and '--' lines before a statement are skipped, and line_ and statementLine_
 * carry across calls so each statement's starting line is known.
 */
#include "erp/tool/script_reader.h"

#include <cctype>

namespace korva::erp::tool {
namespace {

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Case-insensitive prefix match that also needs a word boundary, so "BEGINNING" is not BEGIN; word
// must be given in upper case.
bool startsWithWord(const std::string& text, const char* word) {
    size_t i = 0;
    for (; word[i] != '\0'; ++i) {
        if (i >= text.size() || std::toupper(static_cast<unsigned char>(text[i])) !=
                                    static_cast<unsigned char>(word[i])) {
            return false;
        }
    }
    return i == text.size() ||
           !(std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_');
}

bool isBlock(const std::string& text) {
    return startsWithWord(text, "BEGIN") || startsWithWord(text, "DECLARE");
}

}  // namespace

std::optional<std::string> ScriptReader::next() {
    std::string statement;
    for (std::string line; std::getline(in_, line);) {
        ++line_;
        const std::string bare = trimmed(line);
        if (statement.empty() && (bare.empty() || bare.starts_with("--"))) continue;
        if (statement.empty() && bare != "/") statementLine_ = line_;
        if (bare == "/") {
            if (!statement.empty()) return trimmed(statement);
            continue;
        }
        if (!statement.empty()) statement += '\n';
        statement += line;
        // The final ';' is removed, so "SELECT 1 FROM DUAL;" yields "SELECT 1 FROM DUAL".
        if (!isBlock(trimmed(statement)) && bare.ends_with(';')) {
            std::string text = trimmed(statement);
            text.pop_back();
            return trimmed(text);
        }
    }
    // Input that ends without a terminator still returns the pending text.
    if (!trimmed(statement).empty()) return trimmed(statement);
    return std::nullopt;
}

}  // namespace korva::erp::tool
