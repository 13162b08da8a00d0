#include "module/sql_identifier.h"

#include <string>

#include "module/module_error.h"

namespace korva::module {
namespace {

bool isLetterOrUnderscore(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isFollowing(char c) {
    return isLetterOrUnderscore(c) || (c >= '0' && c <= '9') || c == '$' || c == '#' || c == '.';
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
    if (!isPlainIdentifier(name)) {
        throw ModuleError("Nome de " + std::string(what) + " inválido para a consulta: \"" +
                          std::string(name) + "\".");
    }
}

}  // namespace korva::module
