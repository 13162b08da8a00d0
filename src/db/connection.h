#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/driver.h"
#include "db/params.h"
#include "db/value.h"

namespace korva::db {

class Query;

// A value bound by name in Connection::ExecSQL: {{"EMPRESA", 12.0}, {"NOME", "X"}}.
struct NamedValue {
    std::string name;
    db::Value value;
};

// A database connection through a registered driver. Named parameters (a case-insensitive
// map such as "DEFAULT COMPANY") travel to the driver as extra connect parameters. The
// password is kept only to hand it to the driver at open: it can be set, copied to another
// connection, never read back.
class Connection {
  public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::string& ConnectionName() const { return name_; }
    void SetConnectionName(std::string name) { name_ = std::move(name); }
    const std::string& DriverName() const { return driverName_; }
    void SetDriverName(std::string name) { driverName_ = std::move(name); }
    const std::string& Database() const { return database_; }
    void SetDatabase(std::string database) { database_ = std::move(database); }
    const std::string& UserName() const { return userName_; }
    void SetUserName(std::string user) { userName_ = std::move(user); }
    void SetPassword(std::string password);

    // Named parameters. "DATABASE", "USER NAME"/"USER_NAME" and "PASSWORD" go to the
    // members above; reading "PASSWORD" gives "".
    std::string Param(std::string_view name) const;
    void SetParam(std::string_view name, std::string value);
    std::vector<std::string> ParamNames() const;
    // Copies driver, database, user, password and every named parameter.
    void CopyParamsFrom(const Connection& other);

    // Before-connect runs before the driver is asked (it may still change parameters);
    // after-connect runs on the fresh connection, and its failure fails the open and
    // closes the connection again.
    std::function<void(Connection&)> BeforeConnect;
    std::function<void(Connection&)> AfterConnect;

    void Open();
    void Close();  // closes the connection's open queries first
    bool Connected() const { return static_cast<bool>(conn_); }
    void SetConnected(bool on) { on ? Open() : Close(); }

    void StartTransaction();
    // Without a transaction (a PL/SQL block's COMMIT may have ended it) these do nothing. A
    // transaction begun here and rolled back by something else (a ROLLBACK statement or
    // block step, the engine on its own) is lost: Commit fails with TransactionLostError,
    // Rollback ends it quietly, and the changes queries applied in it are pending again.
    bool InTransaction() const;
    void Commit();
    void Rollback();

    // Runs one statement with bound values; returns the rows it changed. Like every write,
    // it first has the connection's queries read on demand read their remaining rows (a
    // write could move a row they have read to where they have not), and fails in a lost
    // transaction.
    std::int64_t ExecSQL(std::string_view sql, const std::vector<NamedValue>& params = {});
    std::int64_t ExecSQL(std::string_view sql, const db::Params& params);

    // For the data-access layer itself (queries, generated statements).
    DriverConnection& driverConnection();

    // Consult mode, while a user who may only read is shown data: every query on the
    // connection refuses to edit, insert, delete, post or apply (see Query::ConsultMode).
    void SetConsultMode(bool on) { consultMode_ = on; }
    bool ConsultMode() const { return consultMode_; }

  private:
    friend class Query;
    void attach(Query* query);
    void detach(Query* query);
    void transactionEnded(bool committed);
    // The transaction begun here ended without a COMMIT of this connection.
    bool transactionLost() const;
    void requireLiveTransaction() const;
    // Before a write by `writer` (null: a statement of the connection's own).
    void beforeWrite(const Query* writer = nullptr);
    void readPendingRows(const Query* writer);

    std::string name_;
    std::string driverName_;
    std::string database_;
    std::string userName_;
    std::string password_;
    std::map<std::string, std::pair<std::string, std::string>> params_;  // UPPER → (name, value)
    std::unique_ptr<DriverConnection> conn_;
    std::vector<Query*> queries_;
    bool begun_ = false;  // a transaction begun by StartTransaction, not yet ended by us
    std::uint64_t commitsAtBegin_ = 0;
    bool consultMode_ = false;
};

// Puts the connection in consult mode for its lifetime when `on`, then restores the mode it
// found (a dialog of a read-only form does not end its form's consult mode).
class ConsultScope {
  public:
    ConsultScope(Connection& connection, bool on)
        : connection_(connection), before_(connection.ConsultMode()) {
        if (on) connection_.SetConsultMode(true);
    }
    ~ConsultScope() { connection_.SetConsultMode(before_); }
    ConsultScope(const ConsultScope&) = delete;
    ConsultScope& operator=(const ConsultScope&) = delete;

  private:
    Connection& connection_;
    bool before_;
};

}  // namespace korva::db
