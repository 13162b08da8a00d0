#pragma once

// A copy of the demo ERP database for each test (demo_teste.h: embedded, or on the run's
// PostgreSQL cluster), and sessions on it logged on as its demo users
// with the ERP role enabled and a company set, as the module's session object prepares them.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/query.h"
#include "demo_teste.h"
#include "temp_install.h"

namespace korva::parametros::testing {

using testsupport::TempFolder;

class ParametrosDatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Creates the demo database the test works on (an embedded file here) and fills
    // databasePath_, driverName_ and passwords_; a fixture on another server overrides it.
    virtual void createDatabase();

    // A connection logged on as user, role enabled, company set.
    std::unique_ptr<db::Connection> logOn(const std::string& user, int company = 1);
    // A session's own connection for looking at what was stored (ADMIN).
    db::Connection& admin();

    // One value by a query with bound parameters, on the admin connection.
    db::Value scalar(const std::string& sql, const std::vector<db::NamedValue>& params = {});
    void exec(const std::string& sql, const std::vector<db::NamedValue>& params = {});

    // The companies the query's rows hold, in order.
    static std::vector<std::int64_t> companies(db::Query& query);

    TempFolder folder_;
    std::unique_ptr<testsupport::DemoTeste> demo_;
    std::string databasePath_;  // the file, or the database's address on the server
    std::string driverName_;
    std::map<std::string, std::string> passwords_;
    std::unique_ptr<testsupport::InstallSettingsScope> settings_;

  private:
    std::unique_ptr<db::Connection> admin_;
};

}  // namespace korva::parametros::testing
