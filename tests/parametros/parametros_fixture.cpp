/*
 * Gives each test its own copy of the demo database in a temporary folder and keeps the
 * installation settings in force while the test runs. It opens connections as the demo users,
 * enabling the ERP role and setting a company right after each connect. A single ADMIN session,
 * opened on first use, serves scalar reads and committed exec writes. companies collects the
 * company codes a query's rows hold.
 */
#include "parametros_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "db/installation_settings.h"

namespace korva::parametros::testing {

using testsupport::readUsersFile;

void ParametrosDatabaseTest::SetUp() {
    createDatabase();
}

void ParametrosDatabaseTest::createDatabase() {
    demo_ = std::make_unique<testsupport::DemoTeste>(folder_.path());
    settings_ = std::make_unique<testsupport::InstallSettingsScope>(demo_->instalacao());
    databasePath_ = demo_->banco();
    driverName_ = testsupport::driverDoTeste();
    passwords_ = readUsersFile(demo_->usuarios());
}

// Resets in reverse order of creation: the admin connection closes first, then the settings scope
// ends, and the demo copy is dropped last.
void ParametrosDatabaseTest::TearDown() {
    admin_.reset();
    settings_.reset();
    demo_.reset();
}

std::unique_ptr<db::Connection> ParametrosDatabaseTest::logOn(const std::string& user,
                                                              int company) {
    auto connection = std::make_unique<db::Connection>();
    connection->SetDriverName(driverName_);
    connection->SetDatabase(databasePath_);
    connection->SetUserName(user);
    // at throws for a user that is missing from the users file, which fails the test before any
    // connection is tried.
    connection->SetPassword(passwords_.at(user));
    // The company is captured by value, so the callback does not depend on logOn's frame once
    // logOn returns.
    connection->AfterConnect = [company](db::Connection& c) {
        c.ExecSQL("SET ROLE KORVA_USER IDENTIFIED BY " + db::readRolePassword().value());
        c.ExecSQL("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;",
                  {{"empresa", db::Value(static_cast<double>(company))}});
    };
    connection->Open();
    return connection;
}

db::Connection& ParametrosDatabaseTest::admin() {
    if (!admin_) admin_ = logOn("ADMIN");
    return *admin_;
}

db::Value ParametrosDatabaseTest::scalar(const std::string& sql,
                                         const std::vector<db::NamedValue>& params) {
    db::Query query(&admin());
    query.SetSQLText(sql);
    for (const auto& p : params) query.ParamByName(p.name).SetValue(p.value);
    query.Open();
    // An empty result gives a null Value instead of an error. Otherwise the result is the first
    // column of the first row.
    return query.IsEmpty() ? db::Value() : query.FieldAt(0).AsVariant();
}

void ParametrosDatabaseTest::exec(const std::string& sql,
                                  const std::vector<db::NamedValue>& params) {
    // DML opens a transaction as on the ERP's server: commit so other sessions see it.
    admin().ExecSQL(sql, params);
    admin().Commit();
}

std::vector<std::int64_t> ParametrosDatabaseTest::companies(db::Query& query) {
    std::vector<std::int64_t> out;
    for (query.First(); !query.Eof(); query.Next()) {
        out.push_back(query.FieldByName("CODIGO_EMPRESA").AsInteger());
    }
    // Rewinds the query so the caller finds it on its first row again.
    query.First();
    return out;
}

}  // namespace korva::parametros::testing
