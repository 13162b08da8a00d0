#pragma once

// The module's installation setting: a small "NAME=VALUE" file kept apart from the host's
// settings text, holding what must never travel with it (the ERP role's password).
//
// Location: the file named by KORVA_INSTALL_SETTINGS, else $XDG_CONFIG_HOME/korva/instalacao.conf,
// else ~/.config/korva/instalacao.conf. The file must be readable by its owner only (mode 0600):
// a file that group or others may read is refused, because its password would already be
// exposed to every account of the machine.

#include <optional>
#include <stdexcept>
#include <string>

namespace korva::db {

class InstallationSettingsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string installationSettingsPath();

// Value of ROLE_PASSWORD; nullopt when the file or the key is absent.
// Throws InstallationSettingsError when the file is readable by others or cannot be read.
std::optional<std::string> readRolePassword();

// Sets ROLE_PASSWORD, keeping the file's other lines. Creates the folder (mode 0700) and writes
// the file atomically with mode 0600.
void writeRolePassword(const std::string& password);

// Writes a file that only its owner may read or write (mode 0600), atomically: through a
// file beside it that is renamed over the target. For files that hold passwords.
void writeOwnerOnlyFile(const std::string& path, const std::string& content);

}  // namespace korva::db
