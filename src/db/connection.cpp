/*
 * Connection keeps the connection parameters and opens a registered driver's connection. It tracks
 * transactions and notifies its attached Query objects. Four parameters (database, user, password,
 * driver) have their own members, and any other name goes into params_ under an uppercase key.
 * Queries attach and detach themselves, and the Connection tells them when it closes, when a
 * transaction ends and before a write, so they can read pending rows. begun_ and commitsAtBegin_
 * let it tell a transaction committed by a block from one lost to a rollback it did not ask for.
 */
#include "db/connection.h"

#include <algorithm>
#include <cctype>

#include "db/ascii_case.h"
#include "db/db_errors.h"
#include "db/query.h"
#include "db/statement.h"

namespace korva::db {
namespace {

enum class Member { None, Database, User, Password, Driver };

// Aliases map to one member. "Server Name" uppercases to "SERVER NAME" and so reaches the same
// field as "DATABASE".
Member memberOf(const std::string& upperName) {
    if (upperName == "DATABASE" || upperName == "SERVER NAME") return Member::Database;
    if (upperName == "USER NAME" || upperName == "USER_NAME" || upperName == "USER") {
        return Member::User;
    }
    if (upperName == "PASSWORD") return Member::Password;
    if (upperName == "DRIVERID" || upperName == "DRIVER NAME") return Member::Driver;
    return Member::None;
}

}  // namespace

Connection::Connection() = default;

Connection::~Connection() {
    // Walks a copy, so a call that detaches a query (detach erases from queries_) leaves the loop
    // valid.
    for (Query* q : std::vector<Query*>(queries_)) q->SetConnection(nullptr);
    if (conn_) {
        try {
            conn_->close();
        } catch (...) {
            // a connection that cannot close cleanly is being dropped anyway
        }
    }
}

void Connection::SetPassword(std::string password) {
    password_ = std::move(password);
}

std::string Connection::Param(std::string_view name) const {
    const std::string key = db::upperAscii(name);
    switch (memberOf(key)) {
        case Member::Database:
            return database_;
        case Member::User:
            return userName_;
        case Member::Password:
            // The password can be set but is never read back through Param.
            return {};
        case Member::Driver:
            return driverName_;
        case Member::None:
            break;
    }
    const auto it = params_.find(key);
    // The map holds the name as spelled when set plus its value. An unknown name gives an empty
    // string.
    return it == params_.end() ? std::string() : it->second.second;
}

void Connection::SetParam(std::string_view name, std::string value) {
    const std::string key = db::upperAscii(name);
    switch (memberOf(key)) {
        case Member::Database:
            database_ = std::move(value);
            return;
        case Member::User:
            userName_ = std::move(value);
            return;
        case Member::Password:
            password_ = std::move(value);
            return;
        case Member::Driver:
            driverName_ = std::move(value);
            return;
        case Member::None:
            break;
    }
    // Keys ignore case, but the latest spelling wins. SetParam("Port","1") then
    // SetParam("PORT","2") leaves one entry, named "PORT", with "2".
    params_[key] = {std::string(name), std::move(value)};
}

std::vector<std::string> Connection::ParamNames() const {
    std::vector<std::string> names;
    for (const auto& [key, entry] : params_) names.push_back(entry.first);
    return names;
}

void Connection::CopyParamsFrom(const Connection& other) {
    driverName_ = other.driverName_;
    database_ = other.database_;
    userName_ = other.userName_;
    password_ = other.password_;
    params_ = other.params_;
}

void Connection::Open() {
    // Opening is a no-op when already open. BeforeConnect runs before the driver lookup, so it can
    // still change the parameters.
    if (conn_) return;
    if (BeforeConnect) BeforeConnect(*this);
    auto driver = findDriver(driverName_);
    if (!driver) throw DatabaseError("Driver '" + driverName_ + "' não registrado");
    ConnectParams params;
    params.database = database_;
    params.user = userName_;
    params.password = password_;
    for (const auto& [key, entry] : params_) params.extra[entry.first] = entry.second;
    conn_ = driver->connect(params);
    if (!conn_) throw DatabaseError("Driver '" + driverName_ + "' não abriu a conexão");
    // A failing AfterConnect closes the new connection before its error propagates.
    if (AfterConnect) {
        try {
            AfterConnect(*this);
        } catch (...) {
            Close();
            throw;
        }
    }
}

void Connection::Close() {
    if (!conn_) return;
    for (Query* q : std::vector<Query*>(queries_)) q->connectionClosing();
    begun_ = false;
    // conn_ is emptied before close(), so the Connection counts as closed even if close() throws.
    auto conn = std::move(conn_);
    conn->close();
}

DriverConnection& Connection::driverConnection() {
    if (!conn_) throw DataSetError("Conexão com o banco de dados não está aberta");
    return *conn_;
}

void Connection::StartTransaction() {
    auto& conn = driverConnection();
    requireLiveTransaction();
    // Changes applied in a transaction that a block's COMMIT ended are stored: forget them
    // before a new transaction could roll them back.
    if (!conn.inTransaction()) {
        // With no driver transaction open, whatever a block's COMMIT stored is already permanent,
        // and the queries are told so.
        transactionEnded(true);
        // A list still reading on demand holds a read of the connection open, on which no
        // write could begin (nor one that is not on the newest data): it reads its rest now.
        readPendingRows(nullptr);
    }
    conn.begin();
    begun_ = true;
    // The commit count at begin lets transactionLost tell a later commit (count grows) from a
    // rollback (count unchanged).
    commitsAtBegin_ = conn.commitCount();
}

void Connection::Commit() {
    auto& conn = driverConnection();
    // A lost transaction cannot commit. Queries are told their changes are gone, and
    // TransactionLostError is thrown.
    if (transactionLost()) {
        begun_ = false;
        transactionEnded(false);
        throw TransactionLostError();
    }
    if (conn.inTransaction()) conn.commit();
    begun_ = false;
    transactionEnded(true);
}

void Connection::Rollback() {
    auto& conn = driverConnection();
    // Computed before begun_ is cleared, because transactionLost reads begun_.
    const bool lost = transactionLost();
    begun_ = false;
    if (conn.inTransaction()) {
        conn.rollback();
        transactionEnded(false);
    } else {
        // Nothing left to roll back: what was applied is stored when a block committed it,
        // gone when the transaction was rolled back behind our back.
        transactionEnded(!lost);
    }
}

bool Connection::InTransaction() const {
    // A lost transaction still reports true, so the caller goes on to Commit or Rollback and
    // learns of the loss.
    return conn_ && (conn_->inTransaction() || transactionLost());
}

bool Connection::transactionLost() const {
    // Lost means a transaction was begun, the driver has none open, and no commit has happened
    // since. With commitsAtBegin_ 3, a block's COMMIT makes 4 and is not a loss, while a rollback
    // leaves 3 and is.
    return begun_ && conn_ && !conn_->inTransaction() && conn_->commitCount() == commitsAtBegin_;
}

void Connection::requireLiveTransaction() const {
    if (transactionLost()) throw TransactionLostError();
}

void Connection::beforeWrite(const Query* writer) {
    // Called only for its throw when the connection is closed.
    driverConnection();
    requireLiveTransaction();
    readPendingRows(writer);
}

void Connection::readPendingRows(const Query* writer) {
    for (Query* q : std::vector<Query*>(queries_)) {
        // The writing query is skipped, so only the other queries read their remaining rows.
        if (q != writer) q->FetchAll();
    }
}

void Connection::transactionEnded(bool committed) {
    for (Query* q : std::vector<Query*>(queries_)) q->transactionEnded(committed);
}

std::int64_t Connection::ExecSQL(std::string_view sql, const std::vector<NamedValue>& params) {
    beforeWrite();
    Statement stmt(driverConnection(), std::string(sql));
    for (const auto& p : params) stmt.bind(p.name, p.value, p.name);
    return stmt.execute();
}

std::int64_t Connection::ExecSQL(std::string_view sql, const db::Params& params) {
    beforeWrite();
    Statement stmt(driverConnection(), std::string(sql));
    // Binds every parameter the statement names. A name absent from params binds a
    // default-constructed db::Value.
    for (const auto& name : stmt.parameterNames()) {
        const db::Param* p = params.FindParam(name);
        stmt.bind(name, p ? p->BoundValue() : db::Value(), name);
    }
    return stmt.execute();
}

void Connection::attach(Query* query) {
    // Attaching the same query twice keeps a single entry.
    if (std::find(queries_.begin(), queries_.end(), query) == queries_.end()) {
        queries_.push_back(query);
    }
}

void Connection::detach(Query* query) {
    std::erase(queries_, query);
}

}  // namespace korva::db
