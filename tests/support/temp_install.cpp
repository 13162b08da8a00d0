/*
 * Gives each test a private temporary folder and a scoped KORVA_INSTALL_SETTINGS override, and
 * reads whole files and users files.
 */
#include "temp_install.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace korva::testsupport {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korva-test-XXXXXX").string();
    // mkdtemp fills in the six X's in place, so the path is read from the buffer only after it
    // succeeds.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

InstallSettingsScope::InstallSettingsScope(const std::filesystem::path& file) {
    // Records whether the variable existed, so the destructor unsets a formerly unset one instead
    // of leaving it set.
    if (const char* value = std::getenv("KORVA_INSTALL_SETTINGS")) {
        previous_ = value;
        hadPrevious_ = true;
    }
    ::setenv("KORVA_INSTALL_SETTINGS", file.c_str(), 1);
}

InstallSettingsScope::~InstallSettingsScope() {
    if (hadPrevious_) {
        ::setenv("KORVA_INSTALL_SETTINGS", previous_.c_str(), 1);
    } else {
        ::unsetenv("KORVA_INSTALL_SETTINGS");
    }
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::map<std::string, std::string> readUsersFile(const std::filesystem::path& path) {
    std::map<std::string, std::string> users;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        // Splits at the first '=', so a password may contain '='; lines without one are skipped,
        // and a repeated user keeps the last password.
        if (eq != std::string::npos) users[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return users;
}

}  // namespace korva::testsupport
