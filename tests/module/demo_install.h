#pragma once

#include <filesystem>
#include <string>

// A private installation for one test: a temporary folder, the installation setting (role
// password) pointed at a file in it, and a demo database created there.
class DemoInstall {
  public:
    static constexpr const char* kRolePassword = "KORVATESTE2024ROLE0123456789A";

    explicit DemoInstall(bool erpSchema = true);
    ~DemoInstall();
    DemoInstall(const DemoInstall&) = delete;
    DemoInstall& operator=(const DemoInstall&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }
    const std::string& AdminPassword() const { return adminPassword_; }
    // The host's settings text for ADMIN; company as given (nullptr: no such line).
    std::string Settings(const char* company = "1") const;
    std::string SettingsWithPassword(const std::string& password) const;
    std::string DatabasePath() const { return (folder_ / "korva.db").string(); }

    // Replaces the installation's role password (any text, valid or not).
    void SetRolePassword(const std::string& password) const;
    void RemoveInstallationSettings() const;

  private:
    std::filesystem::path folder_;
    std::string adminPassword_;
};
