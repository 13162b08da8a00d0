/*
 * Builds each test's private demo database and the helpers tests use to run SQL on it. A template
 * database, with or without the ERP schema, is created once per program in a static temporary
 * folder. SetUp copies its files into the test's own folder and points the install settings there,
 * so tests never see each other's writes. Connections are either ServerConnection objects or
 * embedded driver connections, both using passwords from the copied users file. queryAll, execute
 * and errorOf prepare a statement, bind by name and step it to the end.
 */
#include "demo_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "db/installation_settings.h"
#include "erp/engine/embedded_driver.h"

namespace korva::erp::testing {

namespace {

// One database of each kind is created per test program; every test works on its own copy.
const std::filesystem::path& templateFolder(bool erpSchema) {
    // Function-local statics keep both folders alive until the program ends; created is indexed by
    // the bool, 0 without schema and 1 with it.
    static TempFolder withSchema;
    static TempFolder withoutSchema;
    static bool created[2] = {false, false};
    TempFolder& folder = erpSchema ? withSchema : withoutSchema;
    if (!created[erpSchema]) {
        // The scope points install settings at this folder while the database is created, so the
        // settings file SetUp later copies is found here.
        InstallSettingsScope scope(folder.path() / "instalacao.conf");
        DemoOptions options;
        options.erpSchema = erpSchema;
        createDemoDatabase((folder.path() / "demo.db").string(), options);
        created[erpSchema] = true;
    }
    return folder.path();
}

}  // namespace

void DemoDatabaseTest::SetUp() {
    const auto& source = templateFolder(erpSchema_);
    // copy_file throws if a source is missing or the target already exists, so the test folder
    // must start empty.
    for (const char* name : {"demo.db", "demo.db.users", "instalacao.conf"}) {
        std::filesystem::copy_file(source / name, folder_.path() / name);
    }
    // The scope is held as a member so these settings stay in force until the fixture is
    // destroyed.
    settings_ = std::make_unique<InstallSettingsScope>(folder_.path() / "instalacao.conf");
    database_.path = (folder_.path() / "demo.db").string();
    database_.usersFile = database_.path + ".users";
    database_.settingsFile = database_.path + ".settings";
    // logOn and connect look passwords up with at(), which throws for a user not listed in this
    // file.
    passwords_ = readUsersFile(database_.usersFile);
}

std::string DemoDatabaseTest::rolePassword() const {
    // value() throws bad_optional_access when no role password is configured.
    return db::readRolePassword().value();
}

std::unique_ptr<ServerConnection> DemoDatabaseTest::logOn(const std::string& user) {
    return ServerConnection::open(database_.path, user, passwords_.at(user));
}

std::shared_ptr<ServerConnection> DemoDatabaseTest::logOnWithRole(const std::string& user) {
    std::shared_ptr<ServerConnection> connection = logOn(user);
    // Enables the KORVA_USER role before the connection is handed out.
    connection->setRole("KORVA_USER", rolePassword());
    return connection;
}

std::unique_ptr<db::DriverConnection> DemoDatabaseTest::connect(const std::string& user) {
    EmbeddedDriver driver;
    return driver.connect({database_.path, user, passwords_.at(user), {}});
}

std::unique_ptr<db::DriverConnection> DemoDatabaseTest::connectAsSession(const std::string& user,
                                                                         int company) {
    auto connection = connect(user);
    // Opens the session as the embedded driver expects: role first, then formats, then the
    // company, which is bound as a double Value.
    execute(*connection, "SET ROLE KORVA_USER IDENTIFIED BY " + rolePassword());
    execute(*connection, "BEGIN KORVA.SET_NLS_PARAMETERS; END;");
    execute(*connection, "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;",
            {{"empresa", db::Value(static_cast<double>(company))}});
    return connection;
}

namespace {

std::unique_ptr<db::DriverStatement> prepareBound(db::DriverConnection& connection,
                                                  const std::string& sql,
                                                  const std::map<std::string, db::Value>& binds) {
    auto statement = connection.prepare(sql);
    // Binds are applied in map order, that is sorted by name, and each name is given without its
    // colon.
    for (const auto& [name, value] : binds) statement->bind(name, value);
    return statement;
}

}  // namespace

std::vector<std::vector<db::Value>> queryAll(db::DriverConnection& connection,
                                             const std::string& sql,
                                             const std::map<std::string, db::Value>& binds) {
    auto statement = prepareBound(connection, sql, binds);
    std::vector<std::vector<db::Value>> rows;
    while (statement->step()) {
        std::vector<db::Value> row;
        // Every column of the current row is copied out as a Value before the next step moves on.
        for (int i = 0; i < statement->columnCount(); ++i) row.push_back(statement->value(i));
        rows.push_back(std::move(row));
    }
    return rows;
}

void execute(db::DriverConnection& connection, const std::string& sql,
             const std::map<std::string, db::Value>& binds) {
    auto statement = prepareBound(connection, sql, binds);
    // Stepping until it returns false runs the statement to completion and discards any rows.
    while (statement->step()) {
    }
}

std::string errorOf(db::DriverConnection& connection, const std::string& sql,
                    const std::map<std::string, db::Value>& binds) {
    try {
        execute(connection, sql, binds);
    } catch (const db::DatabaseError& e) {
        return e.what();
    }
    return {};
}

}  // namespace korva::erp::testing
