/*
 * Opens a SQLite file as one session of the server. open refuses a missing file, configure sets
 * Oracle-like behaviour, installs the authorizer and registers the SQL functions, and logOn checks
 * the user against stored hashes before a write turn is created for the file. The session's
 * statements are pooled by text and generation, while the server's own queries use the file-local
 * Statement, prepared fresh each time inside an internal scope. Writes pair beginWrite, which
 * takes the turn and then SQLite's write lock, with endTransaction or the rollback hook, which
 * give the turn back.
 */
#include "erp/engine/server_connection.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "db/ascii_case.h"
#include "db/driver.h"
#include "erp/engine/authorizer.h"
#include "erp/engine/catalog.h"
#include "erp/engine/column_rules.h"
#include "erp/engine/ora_errors.h"
#include "erp/engine/passwords.h"
#include "erp/engine/routines.h"
#include "erp/engine/sqlite_values.h"

#if __has_include("db/dialect/oracle_functions.h")
#include "db/dialect/oracle_functions.h"
#define KORVA_HAS_ORACLE_FUNCTIONS 1
#endif

namespace korva::erp {
namespace {

constexpr int kBusyTimeoutMs = 10000;

// Same answer for a missing file as for a wrong service name: nothing to connect to.
[[noreturn]] void throwNoDatabase(const std::string& path) {
    throw db::DatabaseError(
        "ORA-12154: TNS:não foi possível resolver o identificador de conexão especificado (" +
        path + ")");
}

// Owns one prepared statement of the server's own SQL. The destructor finalizes it, so it is freed
// even when stepping throws.
class Statement {
  public:
    Statement(const ServerConnection& connection, std::string_view sql) : connection_(connection) {
        connection.check(sqlite3_prepare_v2(connection.handle(), sql.data(),
                                            static_cast<int>(sql.size()), &stmt_, nullptr));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bindAll(const std::vector<db::Value>& params) {
        for (size_t i = 0; i < params.size(); ++i)
            bindValue(stmt_, static_cast<int>(i) + 1, params[i]);
    }
    bool step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        // Any code other than a row or done raises through check with the connection's message.
        if (rc != SQLITE_DONE) connection_.check(rc);
        return false;
    }
    sqlite3_stmt* get() const { return stmt_; }

  private:
    const ServerConnection& connection_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

ServerConnection::ServerConnection(sqlite3* db)
    : db_(db), writeWaitLimit_(std::chrono::milliseconds(kBusyTimeoutMs)) {}

ServerConnection::~ServerConnection() {
    forgetStatements();
    sqlite3_close_v2(db_);
}

namespace {
// Enough for every statement one save and one show run; beyond it a statement is not kept.
constexpr std::size_t kIdleStatementsKept = 512;
}  // namespace

// Idle statements always belong to the current generation, since forgetStatements empties the pool
// when it moves on.
ServerConnection::Prepared ServerConnection::acquireStatement(const std::string& sql) {
    if (auto it = idleStatements_.find(sql); it != idleStatements_.end()) {
        Prepared prepared{it->second, statementGeneration_};
        idleStatements_.erase(it);
        return prepared;
    }
    Prepared prepared{nullptr, statementGeneration_};
    // Cleared so that a refusal reported by lastError comes from this preparation, not an earlier
    // one.
    session_.refusal.clear();
    const int rc =
        sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &prepared.stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(prepared.stmt);
        check(rc);
    }
    return prepared;
}

void ServerConnection::releaseStatement(const std::string& sql, Prepared prepared) {
    if (prepared.stmt == nullptr) return;
    // Statements acquired before a forgetStatements, or beyond 512 idle ones, are finalized. The
    // multimap lets several copies of one text wait, as when that text was in use twice at once.
    if (prepared.generation != statementGeneration_ ||
        idleStatements_.size() >= kIdleStatementsKept) {
        sqlite3_finalize(prepared.stmt);
        return;
    }
    sqlite3_reset(prepared.stmt);
    sqlite3_clear_bindings(prepared.stmt);
    idleStatements_.emplace(sql, prepared.stmt);
}

void ServerConnection::forgetStatements() {
    // The generation moves first, so statements now in use are finalized when they come back
    // instead of re-entering the pool.
    ++statementGeneration_;
    for (auto& [sql, stmt] : idleStatements_) sqlite3_finalize(stmt);
    idleStatements_.clear();
}

std::unique_ptr<ServerConnection> ServerConnection::open(const std::string& path,
                                                         std::string_view user,
                                                         std::string_view password) {
    std::error_code ec;
    // A directory, or a path whose status cannot be read, fails like a missing file with
    // ORA-12154.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) throwNoDatabase(path);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Wrapped before rc is checked, so the destructor closes any handle SQLite returns even on
    // failure.
    std::unique_ptr<ServerConnection> connection(new ServerConnection(db));
    if (rc != SQLITE_OK) throwNoDatabase(path);
    connection->configure();
    connection->logOn(user, password);
    // The write turn is created only after a successful logon.
    connection->writeTurn_ = std::make_unique<WriteTurn>(path);
    return connection;
}

std::unique_ptr<ServerConnection> ServerConnection::openForMaintenance(const std::string& path,
                                                                       bool create) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    std::unique_ptr<ServerConnection> connection(new ServerConnection(db));
    if (rc != SQLITE_OK) throwNoDatabase(path);
    connection->configure();
    // There is no file check, logon or write turn here: beginWrite then only begins, and
    // endTransaction has no turn to give back.
    connection->session_.user = "KORVA";
    connection->session_.roleEnabled = true;
    return connection;
}

void ServerConnection::configure() {
    // Oracle has no double-quoted strings: a quoted name that does not exist must fail, not
    // turn into a text.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Primary result codes only, so lastError can compare sqlite3_errcode with SQLITE_AUTH
    // directly.
    sqlite3_extended_result_codes(db_, 0);
    {
        InternalScope scope(session_);
        // Oracle compares texts with case in LIKE as everywhere else.
        internalExecute("PRAGMA case_sensitive_like = ON");
        internalExecute("PRAGMA foreign_keys = ON");
    }
    installAuthorizer(db_, session_);
#ifdef KORVA_HAS_ORACLE_FUNCTIONS
    db::dialect::registerOracleFunctions(db_);
#endif
    registerSessionFunctions(*this);
    registerColumnRuleFunction(db_);
    // A transaction SQLite ends by itself (a failure that rolls it back) gives the turn back.
    sqlite3_rollback_hook(
        db_,
        [](void* self) {
            auto* connection = static_cast<ServerConnection*>(self);
            if (connection->writeTurn_) connection->writeTurn_->give();
        },
        this);
}

void ServerConnection::beginWrite() {
    // Inside a transaction already, the write joins it without taking the turn again.
    if (inTransaction()) return;
    if (writeTurn_ && !writeTurn_->take(writeWaitLimit_)) {
        const auto ms = writeWaitLimit_.count();
        // Example: the default 10000 ms reads "10 segundos", and 1500 ms reads "1500
        // milissegundos".
        const std::string limit = ms % 1000 == 0 ? std::to_string(ms / 1000) + " segundos"
                                                 : std::to_string(ms) + " milissegundos";
        throwOra(OraError::ResourceBusy,
                 "outra sessão está gravando no banco de dados e não terminou em " + limit);
    }
    try {
        // IMMEDIATE takes SQLite's write lock now rather than at the first write. If it fails, the
        // turn goes back so other sessions do not wait on it.
        internalExecute("BEGIN IMMEDIATE");
    } catch (...) {
        if (writeTurn_) writeTurn_->give();
        throw;
    }
}

void ServerConnection::endTransaction(bool commit) {
    if (inTransaction()) internalExecute(commit ? "COMMIT" : "ROLLBACK");
    // The turn is given back only once no transaction remains, including when none was open.
    if (writeTurn_ && !inTransaction()) writeTurn_->give();
}

void ServerConnection::logOn(std::string_view user, std::string_view password) {
    const std::string name = db::upperAscii(user);
    InternalScope scope(session_);
    std::vector<Row> rows;
    try {
        // One query checks both the stored hash and that the account status is OPEN.
        rows = internalQuery(
            "SELECT S.SENHA_HASH FROM main.\"SEC$USUARIO\" S JOIN main.\"SYS$USUARIO\" U "
            "ON U.USERNAME = S.USERNAME WHERE S.USERNAME = ?1 AND U.ACCOUNT_STATUS = 'OPEN'",
            {db::Value(name)});
    } catch (const db::DatabaseError&) {
        throwOra(OraError::InvalidLogon);  // not a database of this server
    }
    // An unknown user, a locked account and a wrong password all give the same ORA-01017.
    if (rows.empty() || !verifyPassword(rows[0][0].toText(), password)) {
        throwOra(OraError::InvalidLogon);
    }
    // The user is set only after a successful check, and is kept in upper case.
    session_.user = name;
}

void ServerConnection::setRole(std::string_view role, std::string_view password) {
    const std::string name = db::upperAscii(role);
    // What the statements kept were authorized for may not hold under the new role.
    forgetStatements();
    if (name == "NONE") {
        session_.roleEnabled = false;
        return;
    }
    InternalScope scope(session_);
    auto rows = internalQuery("SELECT SENHA_HASH FROM main.\"SEC$PAPEL\" WHERE ROLE = ?1",
                              {db::Value(name)});
    // An unknown role fails with ORA-01924 and a wrong password with ORA-01979; in both cases
    // roleEnabled keeps its value.
    if (rows.empty()) throwOra(OraError::RoleNotGranted, name);
    if (!verifyPassword(rows[0][0].toText(), password)) {
        throwOra(OraError::RolePasswordInvalid, name);
    }
    session_.roleEnabled = true;
}

void ServerConnection::callProcedure(std::string_view qualifiedName,
                                     const std::vector<db::Value>& arguments) {
    const Routine* routine = findRoutine(qualifiedName);
    // An unknown name, a function, and any call while the role is off all fail alike with
    // PLS-00201 naming the upper-cased name.
    if (routine == nullptr || routine->kind != Routine::Kind::Procedure || !session_.roleEnabled) {
        throwOra(OraError::IdentifierUndeclared, db::upperAscii(qualifiedName));
    }
    if (static_cast<int>(arguments.size()) < routine->minArguments ||
        static_cast<int>(arguments.size()) > routine->maxArguments) {
        throwOra(OraError::WrongArguments, routine->name);
    }
    InternalScope scope(session_);
    // A procedure's returned value is discarded.
    routine->body(*this, arguments);
}

std::vector<Row> ServerConnection::internalQuery(std::string_view sql,
                                                 const std::vector<db::Value>& params) {
    InternalScope scope(session_);
    Statement statement(*this, sql);
    statement.bindAll(params);
    std::vector<Row> rows;
    const int columns = sqlite3_column_count(statement.get());
    while (statement.step()) {
        Row row;
        for (int i = 0; i < columns; ++i) row.push_back(plainColumn(statement.get(), i));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::int64_t ServerConnection::internalExecute(std::string_view sql,
                                               const std::vector<db::Value>& params) {
    InternalScope scope(session_);
    Statement statement(*this, sql);
    statement.bindAll(params);
    while (statement.step()) {
    }
    // sqlite3_changes64 counts the rows of the last INSERT, UPDATE or DELETE; for other statements
    // it still reports that earlier count.
    return sqlite3_changes64(db_);
}

std::string ServerConnection::lastError() const {
    // The authorizer's own refusal text wins over SQLite's generic message. Otherwise SQLite's
    // text is put in Oracle's words where it has them.
    if (sqlite3_errcode(db_) == SQLITE_AUTH && !session_.refusal.empty()) return session_.refusal;
    return oraTextOfEngineError(sqlite3_errmsg(db_));
}

void ServerConnection::check(int rc) const {
    // SQLITE_ROW and SQLITE_DONE count as success, so step results can be passed in too.
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
    throw db::DatabaseError(lastError());
}

}  // namespace korva::erp
