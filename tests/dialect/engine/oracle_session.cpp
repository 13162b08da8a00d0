/*
 * Builds the one database session that the dialect cases share, and turns its query results into
 * text that can be compared. The engine choice lives in a file-level variable and is read only
 * when shared() first constructs the session, so setEngine must be called before that. Later calls
 * change engine() but not the session already made. The constructor opens an install-settings
 * scope in a temporary folder, then connects through connectEmbeddedCases or connectPostgresCases;
 * both create the case tables from caseTables before logging on as ADMIN. run and columnNames both
 * use that one connection and return a DatabaseError as its message instead of throwing.
 */
#include "oracle_session.h"

#include "db/dialect/oracle_date_format.h"
#include "db/dialect/oracle_number_format.h"
#include "db/installation_settings.h"
#include "erp/engine/demo_database.h"
#include "erp/engine/embedded_driver.h"
#include "erp/engine/server_connection.h"
#include "temp_install.h"

namespace korva::dialect_engine {

// Members are destroyed in reverse order, so the connection ends before the settings scope and
// before the folder.
struct OracleSession::State {
    testsupport::TempFolder folder;
    std::unique_ptr<testsupport::InstallSettingsScope> settings;
    std::unique_ptr<db::DriverConnection> connection;
};

namespace {

Engine chosenEngine = Engine::Embedded;

// Runs a statement only for its effect. Each bind is applied by name, then the statement is
// stepped until step() reports no more rows, and any rows are discarded.
void execute(db::DriverConnection& connection, const std::string& sql,
             const std::map<std::string, db::Value>& binds = {}) {
    auto statement = connection.prepare(sql);
    for (const auto& [name, value] : binds) statement->bind(name, value);
    while (statement->step()) {
    }
}

// Tests null first, then integer, float, date and finally text. A float such as 12.5 becomes
// "12,5" through the session's comma decimal, and a date the session format cannot write becomes
// "?".
std::string render(const db::Value& v) {
    if (v.isNull()) return "<null>";
    if (v.isInteger()) return std::to_string(v.toInt());
    if (v.isFloat()) return db::dialect::oracleNumberText(v.toDouble());
    if (v.isDateTime())
        return db::dialect::formatOracleDate(v.toDateTime(), db::dialect::kSessionDateFormat)
            .value_or("?");
    return v.toText();
}

std::unique_ptr<db::DriverConnection> connectEmbeddedCases(const std::filesystem::path& dir) {
    erp::DemoOptions options;
    options.erpSchema = false;
    // The ERP schema is left out, so the only tables the session gets are those of the cases.
    const erp::DemoDatabase database = erp::createDemoDatabase((dir / "demo.db").string(), options);
    const auto passwords = testsupport::readUsersFile(database.usersFile);
    // The tables of the cases, made by the server before the session logs on.
    {
        // The scope releases the owner's connection before the session's own connection is opened.
        const auto owner = erp::ServerConnection::openForMaintenance(database.path, false);
        for (const char* sql : caseTables()) owner->internalExecute(sql);
    }
    erp::EmbeddedDriver driver;
    // passwords.at throws if the users file has no ADMIN entry, which stops the session before any
    // case runs.
    auto connection = driver.connect({database.path, "ADMIN", passwords.at("ADMIN"), {}});
    // The role is taken first and the NLS call comes second, the same order the PostgreSQL path
    // uses.
    execute(*connection, "SET ROLE KORVA_USER IDENTIFIED BY " + db::readRolePassword().value());
    execute(*connection, "BEGIN KORVA.SET_NLS_PARAMETERS; END;");
    return connection;
}

}  // namespace

Engine engine() {
    return chosenEngine;
}

void setEngine(Engine chosen) {
    chosenEngine = chosen;
}

// Built once, on the first call. The CREATE statements use Oracle types and the dates are ISO
// text. Row 2 gives only ID and CODIGO, so its other columns stay null.
const std::vector<const char*>& caseTables() {
    static const std::vector<const char*> statements = {
        "CREATE TABLE COLUNAS (ID NUMBER(10) NOT NULL PRIMARY KEY, DIA DATE, "
        "VALOR NUMBER(15,2), TEXTO VARCHAR2(20), NUMTXT VARCHAR2(10), "
        "CODIGO VARCHAR2(10) NOT NULL)",
        "INSERT INTO COLUNAS (ID, DIA, VALOR, TEXTO, NUMTXT, CODIGO) VALUES "
        "(1, '2024-01-31 00:00:00', 10.5, 'abc', '05', 'A')",
        "INSERT INTO COLUNAS (ID, CODIGO) VALUES (2, 'B')",
        "INSERT INTO COLUNAS (ID, DIA, VALOR, TEXTO, NUMTXT, CODIGO) VALUES "
        "(3, '2024-02-29 12:00:00', -2, '10', '10', 'C')",
        "CREATE TABLE FILHOS (ID NUMBER(10) NOT NULL, PAI NUMBER(10) NOT NULL)",
        "INSERT INTO FILHOS (ID, PAI) VALUES (1, 1)",
        "INSERT INTO FILHOS (ID, PAI) VALUES (2, 1)",
        "CREATE TABLE DESTINO (ID NUMBER(10) NOT NULL PRIMARY KEY, DIA DATE, "
        "VALOR NUMBER(15,2), TEXTO VARCHAR2(20))",
        "INSERT INTO DESTINO (ID) VALUES (1)",
    };
    return statements;
}

// Constructed on the first call and reused by every later one.
OracleSession& OracleSession::shared() {
    static OracleSession session;
    return session;
}

OracleSession::OracleSession() : state_(std::make_shared<State>()) {
    const auto dir = state_->folder.path();
    // The settings scope is already in place while either connection path runs.
    state_->settings = std::make_unique<testsupport::InstallSettingsScope>(dir / "instalacao.conf");
    state_->connection = engine() == Engine::Postgres ? connectPostgresCases(dir.string())
                                                      : connectEmbeddedCases(dir);
}

// Rows are joined with ';' and columns with '|': two rows (1, 'a') and (2, 'b') give "1|a;2|b",
// and no rows give an empty string. A DatabaseError at any point drops the partial text and
// returns the error's message, so a failing case compares against that message. Other exceptions
// pass through.
std::string OracleSession::run(const std::string& sql,
                               const std::map<std::string, db::Value>& binds) {
    try {
        auto statement = state_->connection->prepare(sql);
        for (const auto& [name, value] : binds) statement->bind(name, value);
        std::string out;
        bool firstRow = true;
        while (statement->step()) {
            if (!firstRow) out += ";";
            firstRow = false;
            for (int i = 0; i < statement->columnCount(); ++i) {
                if (i) out += "|";
                out += render(statement->value(i));
            }
        }
        return out;
    } catch (const db::DatabaseError& e) {
        return e.what();
    }
}

// Only prepares the query and never steps it. On a DatabaseError the message is appended as the
// last entry, after any names already read.
std::vector<std::string> OracleSession::columnNames(const std::string& sql) {
    std::vector<std::string> names;
    try {
        auto statement = state_->connection->prepare(sql);
        for (int i = 0; i < statement->columnCount(); ++i)
            names.push_back(statement->column(i).name);
    } catch (const db::DatabaseError& e) {
        names.push_back(e.what());
    }
    return names;
}

}  // namespace korva::dialect_engine
