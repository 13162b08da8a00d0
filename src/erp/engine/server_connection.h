#pragma once

// One session on the stand-in server: a SQLite connection to the database file, logged on
// as one of its users. Everything the session's SQL can reach is filtered by an authorizer;
// the server's own statements run in an internal scope that may touch its security tables.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/value.h"
#include "erp/engine/session.h"
#include "erp/engine/write_turn.h"

namespace korva::erp {

using Row = std::vector<db::Value>;

class ServerConnection {
  public:
    // Logs on; a wrong user or password fails with ORA-01017, a missing file with ORA-12154.
    static std::unique_ptr<ServerConnection> open(const std::string& path, std::string_view user,
                                                  std::string_view password);
    // The database owner's session for creating and maintaining a database: no logon, the
    // role enabled. Only the server's own code (database creation, tests) may use it.
    static std::unique_ptr<ServerConnection> openForMaintenance(const std::string& path,
                                                                bool create);
    ~ServerConnection();
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    sqlite3* handle() const { return db_; }
    Session& session() { return session_; }
    const Session& session() const { return session_; }

    // SET ROLE name IDENTIFIED BY password; SET ROLE NONE disables the role.
    void setRole(std::string_view role, std::string_view password);

    // The session's statements, prepared once per SQLite text and kept while idle: preparing
    // is most of a statement's cost here (an UPDATE of a wide table compiles a trigger per
    // column). The authorizer decides at preparation, so everything kept is dropped when
    // what it decided by changes (the role, the company): the generation tells.
    struct Prepared {
        sqlite3_stmt* stmt = nullptr;
        std::uint64_t generation = 0;
    };
    // An idle statement of that text, or a new one; a refusal or error raises as prepare does.
    Prepared acquireStatement(const std::string& sql);
    // Gives the statement back reset and unbound; one of an older generation is finalized.
    void releaseStatement(const std::string& sql, Prepared prepared);
    // Drops the idle statements; the ones in use are finalized when given back.
    void forgetStatements();

    // Runs a stored procedure of the ERP (a PL/SQL call step).
    void callProcedure(std::string_view qualifiedName, const std::vector<db::Value>& arguments);

    bool inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }
    // Begins a transaction that writes: waits for the writers' turn (at most the write wait
    // limit, then ORA-00054 naming the cause), then takes SQLite's write lock at once.
    void beginWrite();
    // Commits or rolls back what is open and gives the turn back.
    void endTransaction(bool commit);
    // How long a write waits for its turn (10 seconds unless set).
    void setWriteWaitLimit(std::chrono::milliseconds limit) { writeWaitLimit_ = limit; }

    // The server's own statements (SQLite text, positional parameters).
    std::vector<Row> internalQuery(std::string_view sql, const std::vector<db::Value>& params = {});
    std::int64_t internalExecute(std::string_view sql, const std::vector<db::Value>& params = {});

    // The message of the last failure on this connection: the authorizer's refusal when it
    // refused, SQLite's message otherwise.
    std::string lastError() const;

    // Raises db::DatabaseError with lastError() unless rc is a success code.
    void check(int rc) const;

  private:
    explicit ServerConnection(sqlite3* db);
    void configure();
    void logOn(std::string_view user, std::string_view password);

    sqlite3* db_ = nullptr;
    Session session_;
    std::unordered_multimap<std::string, sqlite3_stmt*> idleStatements_;
    std::uint64_t statementGeneration_ = 0;
    std::unique_ptr<WriteTurn> writeTurn_;
    std::chrono::milliseconds writeWaitLimit_;
};

// Marks the server's own work so that the authorizer lets it reach the security tables.
class InternalScope {
  public:
    explicit InternalScope(Session& session) : session_(session) { ++session_.internalDepth; }
    ~InternalScope() { --session_.internalDepth; }
    InternalScope(const InternalScope&) = delete;
    InternalScope& operator=(const InternalScope&) = delete;

  private:
    Session& session_;
};

}  // namespace korva::erp
