/*
 * Checks the text that routines splice into SQL statements, throwing ModuleError through refuse,
 * which quotes the whole refused text. All checks share one grammar: a name starts with an ASCII
 * letter or underscore and goes on with letters, digits, _, $, # or dots. A table list is split on
 * commas into items, each a name with an optional dotless alias. A result column must be a plain
 * name or a single parenthesised expression drawn from a restricted character set.
 */
#include "module/sql_identifier.h"

#include <string>

#include "module/module_error.h"

namespace korva::module {
namespace {

// ASCII only, so accented letters are refused.
bool isLetterOrUnderscore(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isFollowing(char c) {
    return isLetterOrUnderscore(c) || (c >= '0' && c <= '9') || c == '$' || c == '#' || c == '.';
}

// Only space and tab count as blanks; a line break anywhere is refused.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

[[noreturn]] void refuse(std::string_view what, std::string_view text) {
    throw ModuleError("Nome de " + std::string(what) + " inválido para a consulta: \"" +
                      std::string(text) + "\".");
}

// "NAME" or "NAME ALIAS".
bool isTableReference(std::string_view item) {
    // The first run of non-blank characters is the name; whatever follows, trimmed, is the alias.
    // "KORVA_VEN.ENTIDADE E" passes, while "A B C" fails because the alias "B C" holds a blank.
    item = trimmed(item);
    std::size_t end = 0;
    while (end < item.size() && !isBlank(item[end])) ++end;
    if (!isPlainIdentifier(item.substr(0, end))) return false;
    const std::string_view alias = trimmed(item.substr(end));
    return alias.empty() ||
           (isPlainIdentifier(alias) && alias.find('.') == std::string_view::npos);
}

// Characters an expression over fixed names may hold: names, numbers, blanks, operators,
// commas and parentheses. Everything that could start a literal, a comment, a bind
// variable or a second statement is left out.
bool isExpressionCharacter(char c) {
    if (isFollowing(c) || isBlank(c)) return true;
    switch (c) {
        case '(':
        case ')':
        case ',':
        case '+':
        case '-':
        case '*':
        case '/':
        case '|':
        case '=':
        case '<':
        case '>':
            return true;
        default:
            return false;
    }
}

bool isFixedExpression(std::string_view text) {
    // The shortest accepted text is three characters, as in "(X)".
    if (text.size() < 3 || text.front() != '(' || text.back() != ')') return false;
    if (text.find("--") != std::string_view::npos || text.find("/*") != std::string_view::npos ||
        text.find("*/") != std::string_view::npos) {
        return false;
    }
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!isExpressionCharacter(c)) return false;
        if (c == '(') ++depth;
        if (c == ')' && --depth < 0) return false;
        // The outer parentheses enclose the whole expression.
        if (depth == 0 && i + 1 < text.size()) return false;
    }
    // An empty or blank-only inside, such as "( )", is refused.
    return depth == 0 && !trimmed(text.substr(1, text.size() - 2)).empty();
}

}  // namespace

bool isPlainIdentifier(std::string_view name) {
    if (name.empty() || !isLetterOrUnderscore(name.front())) return false;
    for (char c : name.substr(1)) {
        if (!isFollowing(c)) return false;
    }
    return true;
}

void requirePlainIdentifier(std::string_view name, std::string_view what) {
    if (!isPlainIdentifier(name)) refuse(what, name);
}

void requireTableList(std::string_view tables) {
    std::size_t start = 0;
    while (true) {
        // On the last item comma is npos, so substr takes the rest of the text. An empty item, as
        // in "A," or "A,,B", fails isTableReference and refuses the whole list.
        const std::size_t comma = tables.find(',', start);
        const std::string_view item = tables.substr(start, comma - start);
        if (!isTableReference(item)) refuse("tabela", tables);
        if (comma == std::string_view::npos) return;
        start = comma + 1;
    }
}

void requireResultColumn(std::string_view column) {
    if (!isPlainIdentifier(column) && !isFixedExpression(column)) refuse("coluna", column);
}

}  // namespace korva::module
