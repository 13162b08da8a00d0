#include "module/global_library.h"

#include <cstdlib>

#include "db/format_settings.h"
#include "erp/engine/embedded_driver.h"
#ifdef KORVA_WITH_POSTGRES
#include "db/postgres/postgres_driver.h"
#endif
#include "db/server_address.h"
#include "module/module_error.h"
#include "module/role_password.h"

namespace korva::module {
namespace {

constexpr const char* kSetEmpresa = "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;";

TGlobal_Library*& currentSession() {
    static TGlobal_Library* session = nullptr;
    return session;
}

void setCompany(db::Connection& connection, double company) {
    connection.ExecSQL(kSetEmpresa, {{"empresa", db::Value(company)}});
}

// SET ROLE with the installation's role password. The password is in the statement text
// (the statement has no bind for it), so the text is wiped after use and any message that
// might quote it is cleaned before it travels on.
void enableErpRole(db::Connection& connection) {
    std::string password = rolePasswordForSetRole();
    std::string sql = "SET ROLE KORVA_USER IDENTIFIED BY " + password;
    try {
        connection.ExecSQL(sql);
    } catch (const std::exception& e) {
        const std::string message = withoutSecret(e.what(), password);
        wipe(sql);
        wipe(password);
        throw db::DatabaseError(message);
    }
    wipe(sql);
    wipe(password);
}

}  // namespace

std::string driverNameSetting() {
    const char* name = std::getenv("KORVA_DB_DRIVER");
    return (name && *name) ? std::string(name) : std::string(erp::kEmbeddedDriverName);
}

double companyFromText(std::string_view text) {
    return db::TryStrToFloat(text).value_or(0.0);
}

TGlobal_Library::TGlobal_Library(std::string driverName)
    : log_(DailyLog::defaultFolder()), defaultDriver_(driverName) {
    if (driverName == erp::kEmbeddedDriverName) erp::registerEmbeddedDriver();

    DBXConnection.SetConnectionName("OracleConnection");
    DBXConnection.SetDriverName(driverName);
    DBXConnection.AfterConnect = &TGlobal_Library::DBXConnectionAfterConnect;

    SQLconectionThreads.SetDriverName(driverName);
    SQLconectionThreads.BeforeConnect = [this](db::Connection& c) {
        SQLconectionThreadsBeforeConnect(c);
    };
    SQLconectionThreads.Close();
}

TGlobal_Library::~TGlobal_Library() {
    // Closing must not throw out of a destructor; a connection that fails to close is
    // released with its object anyway.
    try {
        SQLconectionThreads.Close();
    } catch (...) {
    }
    try {
        DBXConnection.Close();
    } catch (...) {
    }
}

void TGlobal_Library::DBXConnectionAfterConnect(db::Connection& connection) {
    // Each statement on a fresh statement object, in this order; a failure ends the set-up
    // and, through the connection, fails the open.
    enableErpRole(connection);
    connection.ExecSQL("BEGIN KORVA.SET_NLS_PARAMETERS; END;");
    setCompany(connection, companyFromText(connection.Param("DEFAULT COMPANY")));
}

void TGlobal_Library::SQLconectionThreadsBeforeConnect(db::Connection& connection) {
    connection.CopyParamsFrom(DBXConnection);
    connection.SetParam("EnableBCD", "False");
}

void TGlobal_Library::UseServer(const std::string& serverName) {
    std::string driver = defaultDriver_;
    if (db::isPostgresAddress(serverName)) {
#ifdef KORVA_WITH_POSTGRES
        db::postgres::registerPostgresDriver();
        driver = db::postgres::kPostgresDriverName;
#else
        throw ModuleError(
            "Este módulo foi compilado sem o driver PostgreSQL (libpq): o SERVER NAME "
            "postgresql://… não pode ser usado.");
#endif
    }
    DBXConnection.SetDatabase(serverName);
    DBXConnection.SetDriverName(driver);
    SQLconectionThreads.SetDriverName(driver);
}

void TGlobal_Library::SetEmpresa(double company) {
    setCompany(DBXConnection, company);
}

void TGlobal_Library::SaveLog(std::string_view message, std::string_view name) {
    log_.Write(message, name);
}

TGlobal_Library* Global_Library() {
    return currentSession();
}

void SetGlobal_Library(TGlobal_Library* session) {
    currentSession() = session;
}

db::Connection& conexaoPrincipal() {
    TGlobal_Library* session = currentSession();
    if (!session) {
        throw ModuleError(
            "O módulo não está carregado: a sessão com o banco de dados não existe (LibExit já "
            "foi chamado?).");
    }
    return session->DBXConnection;
}

}  // namespace korva::module
