#pragma once

// Each test gets its own folder with its own installation setting and demo database, so no
// test touches the developer's setting or another test's data.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "db/driver.h"
#include "erp/engine/demo_database.h"
#include "erp/engine/server_connection.h"
#include "temp_install.h"

namespace korva::erp::testing {

using testsupport::InstallSettingsScope;
using testsupport::readFile;
using testsupport::readUsersFile;
using testsupport::TempFolder;

class DemoDatabaseTest : public ::testing::Test {
  protected:
    // The ERP schema makes creation slower; tests of the server's own objects skip it.
    explicit DemoDatabaseTest(bool erpSchema = true) : erpSchema_(erpSchema) {}
    void SetUp() override;

    std::unique_ptr<ServerConnection> logOn(const std::string& user);
    std::shared_ptr<ServerConnection> logOnWithRole(const std::string& user);
    std::unique_ptr<db::DriverConnection> connect(const std::string& user);
    // Connected through the driver with role, formats and company set as the host's
    // session does after connecting.
    std::unique_ptr<db::DriverConnection> connectAsSession(const std::string& user,
                                                           int company = 1);
    std::string rolePassword() const;

    TempFolder folder_;
    std::unique_ptr<InstallSettingsScope> settings_;
    DemoDatabase database_;
    std::map<std::string, std::string> passwords_;
    bool erpSchema_;
};

// Runs a statement and returns all rows (values as delivered).
std::vector<std::vector<db::Value>> queryAll(db::DriverConnection& connection,
                                             const std::string& sql,
                                             const std::map<std::string, db::Value>& binds = {});
void execute(db::DriverConnection& connection, const std::string& sql,
             const std::map<std::string, db::Value>& binds = {});
// The message of the DatabaseError the statement raises, or "" when it succeeds.
std::string errorOf(db::DriverConnection& connection, const std::string& sql,
                    const std::map<std::string, db::Value>& binds = {});

}  // namespace korva::erp::testing
