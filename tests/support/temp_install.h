#pragma once

// A test's own folder and installation setting, so that no test touches the developer's
// role-password setting or another test's data.

#include <filesystem>
#include <map>
#include <string>

namespace korva::testsupport {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Points KORVA_INSTALL_SETTINGS at the file for the life of the object, then restores it.
class InstallSettingsScope {
  public:
    explicit InstallSettingsScope(const std::filesystem::path& file);
    ~InstallSettingsScope();
    InstallSettingsScope(const InstallSettingsScope&) = delete;
    InstallSettingsScope& operator=(const InstallSettingsScope&) = delete;

  private:
    std::string previous_;
    bool hadPrevious_ = false;
};

std::string readFile(const std::filesystem::path& path);
// "USER=PASSWORD" lines of a demo database's users file.
std::map<std::string, std::string> readUsersFile(const std::filesystem::path& path);

}  // namespace korva::testsupport
