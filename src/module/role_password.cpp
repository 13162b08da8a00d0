/*
 * Reads and checks the ERP role password for SET ROLE, and offers helpers that mask the password
 * in messages and overwrite it in memory.
 */
#include "module/role_password.h"

#include <algorithm>
#include <cstddef>

#include "db/installation_settings.h"
#include "module/module_error.h"

namespace korva::module {
namespace {

bool isRolePasswordCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string rolePasswordForSetRole() {
    std::optional<std::string> password = db::readRolePassword();
    // A missing setting and an empty one get the same message, which names the settings file but
    // never the password.
    if (!password || password->empty()) {
        throw ModuleError(
            "A senha do papel do ERP não está configurada na instalação (ROLE_PASSWORD em " +
            db::installationSettingsPath() + ").");
    }
    if (!std::all_of(password->begin(), password->end(), isRolePasswordCharacter)) {
        // The rejected value is overwritten here, since it is never returned to a caller who could
        // wipe it.
        wipe(*password);
        throw ModuleError(
            "A senha do papel do ERP configurada na instalação é inválida: deve conter apenas "
            "letras maiúsculas e dígitos (ROLE_PASSWORD em " +
            db::installationSettingsPath() + ").");
    }
    return std::move(*password);
}

std::string withoutSecret(std::string_view text, std::string_view secret) {
    std::string result(text);
    if (secret.empty()) return result;
    // The search resumes just past the inserted "***", so the replacement text itself is never
    // searched again.
    for (auto at = result.find(secret); at != std::string::npos; at = result.find(secret, at + 3)) {
        result.replace(at, secret.size(), "***");
    }
    return result;
}

void wipe(std::string& secret) noexcept {
    // Through a volatile pointer, so that the stores are not dropped as dead.
    volatile char* p = secret.data();
    for (std::size_t i = 0; i < secret.size(); ++i) p[i] = '\0';
    // clear only sets the size to zero; the loop above is what overwrites the characters.
    secret.clear();
}

}  // namespace korva::module
