/*
 * Turns a translated statement into a driver statement and runs it on one session's SQLite
 * connection. makeStatement picks a class by the translation's kind. Plain SQL is prepared once
 * and stepped row by row. A PL/SQL block keeps its bindings in a map and runs all its steps on the
 * first step(). SET ROLE, COMMIT and ROLLBACK act directly on the server connection. Prepared
 * borrows a compiled statement from the session and gives it back on destruction, and
 * beginTransaction and endTransaction are the shared path for transaction boundaries, tracing them
 * and counting commits.
 */
#include "erp/engine/embedded_statements.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "db/ascii_case.h"
#include "db/sql_trace.h"
#include "erp/engine/sqlite_values.h"

namespace korva::erp {
namespace {

using db::dialect::BlockStep;
using db::dialect::Translation;

[[noreturn]] void unknownParameter(std::string_view name) {
    throw db::DatabaseError("ORA-01036: nome/número de variável ilegal (" + std::string(name) +
                            ")");
}

// A prepared SQLite statement of one session, taken from and given back to the session's
// kept statements.
class Prepared {
  public:
    Prepared(ServerConnection& connection, const std::string& sql)
        : connection_(connection), sql_(sql), prepared_(connection.acquireStatement(sql)) {
        stmt_ = prepared_.stmt;
    }
    // The statement goes back under the same text it was taken by, on every exit, including one by
    // exception.
    ~Prepared() { connection_.releaseStatement(sql_, prepared_); }
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;

    sqlite3_stmt* get() const { return stmt_; }

    // Binds every parameter the text names from the values by upper-case name; an unbound
    // one stays null, as an unassigned bind variable would be.
    void bindFrom(const std::map<std::string, db::Value>& values) {
        const int count = sqlite3_bind_parameter_count(stmt_);
        for (int i = 1; i <= count; ++i) {
            const char* name = sqlite3_bind_parameter_name(stmt_, i);
            if (name == nullptr) continue;
            // name + 1 drops the one-character prefix, so ":cliente" looks up "CLIENTE"; nameless
            // positional parameters were skipped above.
            auto it = values.find(db::upperAscii(name + 1));
            if (it != values.end()) bindValue(stmt_, i, it->second);
        }
    }

    bool step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        // The message is read before the reset so the reset cannot replace it; the reset leaves
        // the statement ready to run again.
        const std::string message = connection_.lastError();
        sqlite3_reset(stmt_);
        throw db::DatabaseError(message);
    }

  private:
    ServerConnection& connection_;
    std::string sql_;
    ServerConnection::Prepared prepared_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Common to all kinds: the parameter names of the text, matched without regard to case.
class StatementBase : public db::DriverStatement {
  public:
    StatementBase(std::shared_ptr<ServerConnection> connection,
                  std::shared_ptr<const Translation> translation)
        : connection_(std::move(connection)), translation_(std::move(translation)) {}

    const std::vector<std::string>& parameterNames() const override {
        return translation_->parameterNames;
    }
    // These defaults serve statements without result columns: asking for a column or a value
    // raises Oracle's errors.
    int columnCount() const override { return 0; }
    const db::ColumnInfo& column(int) const override {
        throw db::DatabaseError("ORA-01007: variável fora da lista de seleção");
    }
    db::Value value(int) const override {
        throw db::DatabaseError("ORA-01002: extração fora de seqüência");
    }
    std::int64_t rowsAffected() const override { return 0; }

  protected:
    // The name as the text wrote it, or an error for a name the text does not hold.
    const std::string& knownName(std::string_view name) const {
        // Linear, case-insensitive search; unknownParameter never returns, so no return follows
        // the loop.
        const std::string wanted = db::upperAscii(name);
        for (const auto& known : translation_->parameterNames) {
            if (db::upperAscii(known) == wanted) return known;
        }
        unknownParameter(name);
    }

    std::shared_ptr<ServerConnection> connection_;
    std::shared_ptr<const Translation> translation_;
};

class SqlStatement : public StatementBase {
  public:
    SqlStatement(std::shared_ptr<ServerConnection> connection,
                 std::shared_ptr<const Translation> translation)
        : StatementBase(std::move(connection), std::move(translation)),
          prepared_(*connection_, translation_->sql) {
        // Columns are described once, from the prepared text before any step, and each declared
        // type is mapped to a data-layer type with its precision and scale.
        const int count = sqlite3_column_count(prepared_.get());
        for (int i = 0; i < count; ++i) {
            db::ColumnInfo info;
            info.name = sqlite3_column_name(prepared_.get(), i);
            const char* declared = sqlite3_column_decltype(prepared_.get(), i);
            info.declaredType = declared ? declared : "";
            info.type = db::mapDeclaredType(info.declaredType, &info.precision, &info.scale);
            columns_.push_back(std::move(info));
        }
    }

    void bind(std::string_view name, const db::Value& value) override {
        // Looks up ":" plus the upper-cased name, so bind("cliente") finds :CLIENTE; a name the
        // translation knows but the prepared text lacks gives index 0 and is skipped.
        const int index = sqlite3_bind_parameter_index(
            prepared_.get(), (":" + db::upperAscii(knownName(name))).c_str());
        if (index > 0) bindValue(prepared_.get(), index, value);
    }
    void clearBindings() override { sqlite3_clear_bindings(prepared_.get()); }

    bool step() override {
        // Once done, further steps return false without touching SQLite; the change count is taken
        // only when a statement that returns no rows finishes.
        if (done_) return false;
        hasRow_ = prepared_.step();
        done_ = !hasRow_;
        if (done_ && !translation_->returnsRows) {
            changes_ = sqlite3_changes64(connection_->handle());
        }
        return hasRow_;
    }
    void reset() override {
        // sqlite3_reset keeps the bindings, so the statement can be run again with the same
        // values.
        sqlite3_reset(prepared_.get());
        done_ = hasRow_ = false;
        changes_ = 0;
    }

    int columnCount() const override { return static_cast<int>(columns_.size()); }
    const db::ColumnInfo& column(int index) const override {
        return columns_.at(static_cast<size_t>(index));
    }
    db::Value value(int index) const override {
        // Before the first row or after the last, this falls back to the base class's ORA-01002.
        if (!hasRow_) return StatementBase::value(index);
        return typedColumn(prepared_.get(), index, column(index).type);
    }
    std::int64_t rowsAffected() const override { return changes_; }
    std::string translatedSql() const override { return translation_->sql; }

  private:
    Prepared prepared_;
    std::vector<db::ColumnInfo> columns_;
    bool done_ = false;
    bool hasRow_ = false;
    std::int64_t changes_ = 0;
};

// An anonymous PL/SQL block: its steps run in order on the first step().
class BlockStatement : public StatementBase {
  public:
    using StatementBase::StatementBase;

    void bind(std::string_view name, const db::Value& value) override {
        values_[db::upperAscii(knownName(name))] = value;
    }
    void clearBindings() override { values_.clear(); }

    // Outside a transaction the block is one unit, as the ERP's database runs it: a failing
    // step undoes the steps before it, back to the block's start or its last COMMIT. A block
    // of one statement or call needs no transaction of its own (nor the write lock it takes).
    bool step() override {
        if (done_) return false;
        done_ = true;
        changes_ = 0;
        // Only Sql and Call steps count as work: for [Sql, Commit, Sql], work is 2, while for
        // [Call], work is 1 and no transaction is opened.
        const auto work = std::count_if(
            translation_->steps.begin(), translation_->steps.end(), [](const BlockStep& s) {
                return s.kind == BlockStep::Kind::Sql || s.kind == BlockStep::Kind::Call;
            });
        const bool own = work > 1 && !connection_->inTransaction();
        try {
            for (const auto& blockStep : translation_->steps) {
                // Begin is asked before every step because a Commit or Rollback step closes the
                // transaction; when one is already open, beginTransaction does nothing.
                if (own) beginTransaction(*connection_);
                run(blockStep);
            }
            if (own) endTransaction(*connection_, true);
        } catch (...) {
            // Rolls back only what followed the block's last COMMIT step, since that step already
            // made earlier work permanent.
            if (own) rollbackQuietly();
            throw;
        }
        // A block yields no rows; the block's steps never run again until reset().
        return false;
    }
    // The bound values survive a reset, as SqlStatement's bindings do.
    void reset() override { done_ = false; }
    std::int64_t rowsAffected() const override { return changes_; }

  private:
    void run(const BlockStep& blockStep) {
        switch (blockStep.kind) {
            case BlockStep::Kind::Sql: {
                Prepared prepared(*connection_, blockStep.sql);
                prepared.bindFrom(values_);
                // All rows are drained and discarded; the change counts of every Sql step add up.
                while (prepared.step()) {
                }
                changes_ += sqlite3_changes64(connection_->handle());
                break;
            }
            case BlockStep::Kind::Call:
                connection_->callProcedure(blockStep.routine, arguments(blockStep));
                break;
            case BlockStep::Kind::Commit:
                // Inside a caller's transaction (own false), this ends the caller's transaction
                // too.
                endTransaction(*connection_, true);
                break;
            case BlockStep::Kind::Rollback:
                endTransaction(*connection_, false);
                break;
        }
    }

    // The argument expressions evaluated in one SELECT with the block's bindings.
    std::vector<db::Value> arguments(const BlockStep& blockStep) {
        std::vector<db::Value> values;
        if (blockStep.argumentSql.empty()) return values;
        // For argumentSql {":A", "1+2"}, this builds "SELECT :A, 1+2", bound from the block's
        // values.
        std::string sql = "SELECT ";
        for (size_t i = 0; i < blockStep.argumentSql.size(); ++i) {
            if (i > 0) sql += ", ";
            sql += blockStep.argumentSql[i];
        }
        Prepared prepared(*connection_, sql);
        prepared.bindFrom(values_);
        // With no row, the routine gets an empty argument list.
        if (prepared.step()) {
            for (size_t i = 0; i < blockStep.argumentSql.size(); ++i) {
                // The values are read without a mapped type, since a bare SELECT of expressions
                // has no declared column types.
                values.push_back(plainColumn(prepared.get(), static_cast<int>(i)));
            }
        }
        return values;
    }

    void rollbackQuietly() {
        try {
            endTransaction(*connection_, false);
        } catch (...) {
            // the step's own error is the one the caller must see
        }
    }

    // Keyed by the upper-cased name that bindFrom looks up.
    std::map<std::string, db::Value> values_;
    bool done_ = false;
    std::int64_t changes_ = 0;
};

class SetRoleStatement : public StatementBase {
  public:
    using StatementBase::StatementBase;
    // SET ROLE takes no bind variables: any bind raises ORA-01036.
    void bind(std::string_view name, const db::Value&) override { unknownParameter(name); }
    void clearBindings() override {}
    bool step() override {
        if (!done_) connection_->setRole(translation_->role, translation_->rolePassword);
        done_ = true;
        return false;
    }
    void reset() override { done_ = false; }

  private:
    bool done_ = false;
};

class TransactionStatement : public StatementBase {
  public:
    TransactionStatement(std::shared_ptr<ServerConnection> connection,
                         std::shared_ptr<const Translation> translation, bool commit)
        : StatementBase(std::move(connection), std::move(translation)), commit_(commit) {}
    void bind(std::string_view name, const db::Value&) override { unknownParameter(name); }
    void clearBindings() override {}
    bool step() override {
        // Acts once per reset; further steps return false without ending anything.
        if (!done_) endTransaction(*connection_, commit_);
        done_ = true;
        return false;
    }
    void reset() override { done_ = false; }

  private:
    bool commit_;
    bool done_ = false;
};

// A transaction's start or end, in the SQL trace like the statements sent: the trace shows
// where each transaction begins and ends, and who ended it.
template <typename Run>
void runTransactionStatement(std::string_view sent, std::string_view run, Run&& execute) {
    // With tracing off, the action runs with no trace entries.
    if (!db::SqlTrace::enabled()) {
        execute();
        return;
    }
    // The entry is written before running, so a failing BEGIN or COMMIT still appears, followed by
    // its error.
    db::SqlTrace::write(sent, run, {});
    try {
        execute();
    } catch (const std::exception& e) {
        db::SqlTrace::writeError(e.what());
        throw;
    }
}

}  // namespace

void beginTransaction(ServerConnection& connection) {
    // IMMEDIATE takes the write lock at once: a transaction that first reads and later writes
    // could otherwise fail on a lock another session holds, instead of waiting for it.
    if (!connection.inTransaction()) {
        // The trace shows "BEGIN" as sent and "BEGIN IMMEDIATE" as run.
        runTransactionStatement("BEGIN", "BEGIN IMMEDIATE", [&] { connection.beginWrite(); });
    }
}

void endTransaction(ServerConnection& connection, bool commit) {
    // Without an open transaction, nothing is traced and no commit is counted.
    if (!connection.inTransaction()) {
        connection.endTransaction(commit);  // gives the writers' turn back
        return;
    }
    const char* text = commit ? "COMMIT" : "ROLLBACK";
    runTransactionStatement(text, text, [&] { connection.endTransaction(commit); });
    // Counted only after a successful commit of an open transaction, since a failure rethrows
    // before this line.
    if (commit) ++connection.session().commits;
}

std::unique_ptr<db::DriverStatement> makeStatement(std::shared_ptr<ServerConnection> connection,
                                                   std::shared_ptr<const Translation> translation) {
    switch (translation->kind) {
        case Translation::Kind::Sql:
            return std::make_unique<SqlStatement>(std::move(connection), std::move(translation));
        case Translation::Kind::Block:
            return std::make_unique<BlockStatement>(std::move(connection), std::move(translation));
        case Translation::Kind::SetRole:
            return std::make_unique<SetRoleStatement>(std::move(connection),
                                                      std::move(translation));
        case Translation::Kind::Commit:
            return std::make_unique<TransactionStatement>(std::move(connection),
                                                          std::move(translation), true);
        case Translation::Kind::Rollback:
            return std::make_unique<TransactionStatement>(std::move(connection),
                                                          std::move(translation), false);
    }
    // A kind not handled above reaches ORA-00900.
    throw db::DatabaseError("ORA-00900: instrução SQL inválida");
}

}  // namespace korva::erp
