/*
 * Builds and removes a throwaway installation for module tests. It creates a temporary folder and
 * points KORVA_INSTALL_SETTINGS at a settings file in it. It writes the role password there and
 * creates a demo database, whose ADMIN password it reads from the users file produced. Tests then
 * use the settings-text builders and the role-password helpers, and the destructor deletes the
 * folder and unsets the variable.
 */
#include "demo_install.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "db/installation_settings.h"
#include "erp/engine/demo_database.h"

DemoInstall::DemoInstall(bool erpSchema) {
    std::string pattern = (std::filesystem::temp_directory_path() / "korva-module-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    folder_ = pattern;
    // The final 1 overwrites any value already set.
    setenv("KORVA_INSTALL_SETTINGS", (folder_ / "instalacao.conf").c_str(), 1);
    korva::db::writeRolePassword(kRolePassword);

    korva::erp::DemoOptions options;
    options.erpSchema = erpSchema;
    const auto demo = korva::erp::createDemoDatabase(DatabasePath(), options);
    std::ifstream users(demo.usersFile);
    for (std::string line; std::getline(users, line);) {
        // Keeps the text after the six characters of "ADMIN=". A later ADMIN line replaces an
        // earlier one.
        if (line.rfind("ADMIN=", 0) == 0) adminPassword_ = line.substr(6);
    }
    if (adminPassword_.empty()) throw std::runtime_error("no ADMIN in the users file");
}

DemoInstall::~DemoInstall() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(folder_, ignored);
    unsetenv("KORVA_INSTALL_SETTINGS");
}

std::string DemoInstall::SettingsWithPassword(const std::string& password) const {
    return "SERVER NAME=" + DatabasePath() + "\nUSER NAME=ADMIN\nPASSWORD=" + password +
           "\nDEFAULT COMPANY=1\n";
}

std::string DemoInstall::Settings(const char* company) const {
    std::string text =
        "SERVER NAME=" + DatabasePath() + "\nUSER NAME=ADMIN\nPASSWORD=" + adminPassword_ + "\n";
    // A null company leaves out the DEFAULT COMPANY line altogether. Any other text, even empty,
    // writes the line with that value.
    if (company) text += std::string("DEFAULT COMPANY=") + company + "\n";
    return text;
}

void DemoInstall::SetRolePassword(const std::string& password) const {
    korva::db::writeOwnerOnlyFile((folder_ / "instalacao.conf").string(),
                                  "ROLE_PASSWORD=" + password + "\n");
}

void DemoInstall::RemoveInstallationSettings() const {
    std::filesystem::remove(folder_ / "instalacao.conf");
}
