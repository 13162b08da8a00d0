/*
 * Opens libpq connections for statements written in Oracle's dialect and wraps each one in a
 * connection object. That object translates every statement before preparing it on a shared
 * session. connect parses the address and builds the session options, including the lock wait. It
 * then opens the connection, maps a failed login to Oracle's codes, and installs the session's
 * Oracle-compatible functions before handing the session over. After close, every call except
 * inTransaction and commitCount fails with ORA-03114.
 */
#include "db/postgres/postgres_driver.h"

#include <charconv>

#include "db/postgres/postgres_address.h"
#include "db/postgres/postgres_errors.h"
#include "db/postgres/postgres_oracle_functions.h"
#include "db/postgres/postgres_session.h"
#include "db/postgres/postgres_statements.h"
#include "db/postgres/postgres_translation.h"

namespace korva::db::postgres {
namespace {

// Used when WRITE WAIT MS is absent, not a number, or negative.
constexpr long kDefaultLockWaitMs = 10000;

class PostgresConnection : public DriverConnection {
  public:
    explicit PostgresConnection(std::shared_ptr<PostgresSession> session)
        : session_(std::move(session)) {}

    // Each statement is translated before preparing, so the statement object only ever sees
    // PostgreSQL text.
    std::unique_ptr<DriverStatement> prepare(std::string_view sql) override {
        return makeStatement(open(), translateForPostgres(sql));
    }
    void begin() override { open()->begin(); }
    void commit() override { open()->commit(); }
    void rollback() override { open()->rollback(); }
    // inTransaction and commitCount answer false and 0 after close instead of throwing.
    bool inTransaction() const override { return session_ && session_->inTransaction(); }
    std::uint64_t commitCount() const override { return session_ ? session_->commits() : 0; }
    // Statements still alive keep the session until they go.
    void close() override { session_.reset(); }

  private:
    // The single gate for calls that need a live session; close makes them fail with Oracle's
    // not-connected error.
    const std::shared_ptr<PostgresSession>& open() const {
        if (!session_) throw DatabaseError("ORA-03114: não conectado ao ORACLE");
        return session_;
    }

    std::shared_ptr<PostgresSession> session_;
};

// Only from_chars' error code is checked, so a leading number with trailing text is accepted:
// "2500" gives 2500, "500x" gives 500, "-1" and "abc" give the default.
long lockWaitMs(const ConnectParams& params) {
    const auto found = params.extra.find("WRITE WAIT MS");
    if (found == params.extra.end()) return kDefaultLockWaitMs;
    long ms = 0;
    const auto& text = found->second;
    if (std::from_chars(text.data(), text.data() + text.size(), ms).ec != std::errc() || ms < 0) {
        return kDefaultLockWaitMs;
    }
    return ms;
}

}  // namespace

std::unique_ptr<DriverConnection> PostgresDriver::connect(const ConnectParams& params) {
    // An invalid address throws here, before any connection attempt.
    const PostgresAddress address = parsePostgresAddress(params.database);
    // Dates in ISO form both ways, day before month in texts without a format (as the ERP's
    // NLS), and the wait for a lock another session holds.
    const std::string options =
        "-c DateStyle=ISO,DMY -c lock_timeout=" + std::to_string(lockWaitMs(params)) +
        " -c search_path=public -c client_min_messages=warning";
    // The keyword and value arrays are parallel and end in nullptr, as PQconnectdbParams requires.
    // expand_dbname is 0, so dbname is taken literally and never read as a connection string.
    const char* keywords[] = {"host",
                              "port",
                              "dbname",
                              "user",
                              "password",
                              "client_encoding",
                              "application_name",
                              "connect_timeout",
                              "options",
                              nullptr};
    const char* values[] = {address.host.c_str(),
                            address.port.c_str(),
                            address.database.c_str(),
                            params.user.c_str(),
                            params.password.c_str(),
                            "UTF8",
                            "korva",
                            "10",
                            options.c_str(),
                            nullptr};
    // PQconnectdbParams returns null only when it cannot allocate the connection object; any other
    // failure is reported through PQstatus.
    PGconn* raw = PQconnectdbParams(keywords, values, 0);
    if (!raw) throw DatabaseError("ORA-12541: TNS: sem memória para a conexão");
    auto session = std::make_shared<PostgresSession>(raw);
    if (PQstatus(raw) != CONNECTION_OK) {
        const std::string message = PQerrorMessage(raw);
        // libpq's English messages for a wrong password, a missing password, or a role or database
        // that does not exist are all reported as a logon refusal.
        if (message.find("password authentication failed") != std::string::npos ||
            message.find("no password supplied") != std::string::npos ||
            message.find("does not exist") != std::string::npos) {
            throw DatabaseError("ORA-01017: nome do usuário/senha inválido; logon negado");
        }
        throw DatabaseError("ORA-12541: TNS: não foi possível conectar ao servidor PostgreSQL " +
                            address.host + ":" + address.port + " [" + errorText(raw, nullptr) +
                            "]");
    }
    // The functions live in pg_temp, so each new session needs them before its first translated
    // statement runs.
    session->script(oracleSessionFunctions());
    return std::make_unique<PostgresConnection>(std::move(session));
}

void registerPostgresDriver() {
    // Checking findDriver first makes repeated calls register the driver only once.
    if (!findDriver(kPostgresDriverName)) registerDriver(std::make_shared<PostgresDriver>());
}

}  // namespace korva::db::postgres
