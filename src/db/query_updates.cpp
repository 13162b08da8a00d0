// Query: cached updates and the statements that write changed rows.
#include <algorithm>

#include "db/connection.h"
#include "db/db_errors.h"
#include "db/query.h"
#include "db/query_internal.h"
#include "db/statement.h"
#include "db/update_sql.h"

namespace korva::db {
namespace {

// Rollback errors are swallowed so the error that caused the rollback is the one that propagates.
void rollbackQuietly(Connection& connection) {
    try {
        connection.Rollback();
    } catch (...) {
        // the error that made us roll back is the one the caller must see
    }
}

}  // namespace

// Sends one row's change with bind variables and checks that it found its row.
class Query::Writer {
  public:
    // The update table is resolved here. writeNow and ApplyUpdates build the Writer before
    // starting a transaction, so a missing table raises DataSetError with no transaction begun.
    explicit Writer(Query& query)
        : query_(query),
          connection_(query.connection_->driverConnection()),
          table_(query.updateTableName()) {}

    void write(WriteKind kind, const std::vector<db::Value>& values,
               const std::vector<db::Value>& base) {
        GeneratedSql sql;
        switch (kind) {
            case WriteKind::Insert:
                sql = buildInsert(table_, query_.fieldList_, values);
                break;
            case WriteKind::Update:
                sql = buildUpdate(table_, query_.fieldList_, values, base, keys());
                break;
            case WriteKind::Delete:
                sql = buildDelete(table_, base, keys());
                break;
            case WriteKind::None:
                return;
        }
        // An empty statement means nothing to send, such as an UPDATE where no written column
        // differs.
        if (sql.empty()) return;
        Statement stmt(connection_, sql.sql);
        for (const auto& b : sql.binds) stmt.bind(b.name, b.value, b.column);
        const std::int64_t changed = stmt.execute();
        // An INSERT's row count is not checked. An UPDATE or DELETE that found no row raises
        // UpdateConflictError.
        if (kind != WriteKind::Insert && changed == 0) throw UpdateConflictError();
    }

  private:
    // Keys are computed on the first UPDATE or DELETE and reused for the rest of the Writer's
    // life. An apply made only of inserts therefore never asks for a key.
    const std::vector<const Field*>& keys() {
        if (keys_.empty()) keys_ = query_.keyFields();
        return keys_;
    }

    Query& query_;
    DriverConnection& connection_;
    std::string table_;
    std::vector<const Field*> keys_;
};

std::string Query::updateTableName() const {
    std::string table = updateOptions_.UpdateTableName;
    if (table.empty()) table = firstFromTable(sql_.Text());
    if (table.empty()) {
        throw DataSetError((name_.empty() ? std::string() : name_ + ": ") +
                           "Tabela de atualização não definida");
    }
    return table;
}

std::vector<const Field*> Query::keyFields() const {
    std::vector<const Field*> keys;
    const std::string& names = updateOptions_.KeyFields;
    // KeyFields, when set, replaces the fields' flags entirely. Names keep their written order,
    // and an unknown name raises DataSetError from FieldByName.
    if (!names.empty()) {
        std::size_t start = 0;
        while (start <= names.size()) {
            auto end = names.find(';', start);
            if (end == std::string::npos) end = names.size();
            std::string_view name(names.data() + start, end - start);
            while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
            while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
            if (!name.empty()) keys.push_back(&FieldByName(name));
            start = end + 1;
        }
        return keys;
    }
    for (const Field* f : fieldList_) {
        if (f->InKey()) keys.push_back(f);
    }
    if (!keys.empty()) return keys;
    // No key: the row is found by every column that takes part in the WHERE clause.
    for (const Field* f : fieldList_) {
        if (f->InWhere()) keys.push_back(f);
    }
    if (keys.empty()) {
        throw DataSetError((name_.empty() ? std::string() : name_ + ": ") +
                           "Nenhum campo identifica o registro a atualizar");
    }
    return keys;
}

void Query::writeNow(WriteKind kind, const std::vector<db::Value>& values,
                     const std::vector<db::Value>& base) {
    ensureConnected();
    Connection& connection = *connection_;
    Writer writer(*this);
    connection.beforeWrite(this);
    // A transaction is started only when the connection has none. Only that own transaction is
    // committed or rolled back here; inside the caller's transaction the error just propagates and
    // the caller decides.
    const bool own = !connection.InTransaction();
    if (own) connection.StartTransaction();
    try {
        writer.write(kind, values, base);
        if (own) connection.Commit();
    } catch (...) {
        if (own) rollbackQuietly(connection);
        throw;
    }
}

void Query::SetCachedUpdates(bool on) {
    if (on == cachedUpdates_) return;
    // Turning the cache off is refused while log_ holds rows, including rows already applied but
    // not yet committed to the cache.
    if (!on && !log_.empty()) {
        throw DataSetError((name_.empty() ? std::string() : name_ + ": ") +
                           "Há alterações pendentes no cache");
    }
    cachedUpdates_ = on;
}

bool Query::UpdatesPending() const {
    for (const Row* row : log_) {
        const WriteKind kind = pendingWrite(*row);
        if (kind == WriteKind::None) continue;
        // An INSERT or DELETE always counts. An UPDATE counts only when some written column
        // differs from base(), so a row edited back to the values read stays in the log without
        // being pending.
        if (kind != WriteKind::Update) return true;
        const auto& base = row->base();
        for (const Field* f : fieldList_) {
            const auto i = static_cast<std::size_t>(f->Index());
            if (f->InUpdate() && !(row->values[i] == base[i])) return true;
        }
    }
    return false;
}

void Query::ApplyUpdates() {
    requireActive();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) Post();
    // Returns before the consult-mode check when there is nothing to write, so in consult mode an
    // apply with nothing pending does not abort.
    if (!UpdatesPending()) return;
    refuseInConsultMode();
    ensureConnected();
    Connection& connection = *connection_;
    Writer writer(*this);
    connection.beforeWrite(this);
    const bool own = !connection.InTransaction();
    if (own) connection.StartTransaction();
    std::vector<Applied> done;
    auto undo = [&] {
        for (auto it = done.rbegin(); it != done.rend(); ++it) it->undo(hasDeferred());
    };
    try {
        // log_ is walked in the order rows were first changed. The log itself is not changed here;
        // CommitUpdates clears it.
        for (Row* row : log_) {
            const WriteKind kind = pendingWrite(*row);
            if (kind == WriteKind::None) continue;
            writer.write(kind, row->values, row->base());
            // Each row's flags are recorded before they change. A later failure undoes them in
            // reverse, so a failed apply leaves every row as it was.
            done.push_back({row, row->pending, row->inDatabase, row->deferredStale, row->dbBase});
            row->pending = false;
            row->inDatabase = !row->deleted;
            if (row->deleted) {
                row->dbBase.clear();
            } else {
                // From here until CommitUpdates, base() is these values. Later UPDATEs then find
                // the row by, and compare against, what the database now holds.
                row->dbBase = row->values;
                // Deferred columns are read again: they show what the database now holds.
                row->deferredStale = hasDeferred();
            }
        }
        if (own) connection.Commit();
    } catch (...) {
        undo();
        if (own) rollbackQuietly(connection);
        throw;
    }
    if (!own) {
        // Until the caller's transaction ends, a rollback must bring these changes back.
        applied_.insert(applied_.end(), std::make_move_iterator(done.begin()),
                        std::make_move_iterator(done.end()));
    }
}

Query::StoredRowMerge Query::MergeStoredRow(
    const std::function<MergeRule(const Field&)>& onConflict) {
    StoredRowMerge merge;
    // Without an edited row that exists in the database, the result is empty and nothing is read.
    if (state_ != DataSetState::Edit || !editRow_ || !editRow_->inDatabase) return merge;
    ensureConnected();
    std::vector<const Field*> columns;
    for (const Field* f : fieldList_) {
        // Deferred columns come from another statement, not from the update table, so they are
        // left out.
        if (f->InUpdate() && !(hasDeferred() && f->Index() >= firstDeferred_)) {
            columns.push_back(f);
        }
    }
    const std::vector<db::Value>& base = editRow_->base();
    const GeneratedSql sql = buildSelectRow(updateTableName(), columns, base, keyFields());
    if (sql.empty()) return merge;
    Statement stmt(connection_->driverConnection(), sql.sql);
    for (const auto& b : sql.binds) stmt.bind(b.name, b.value, b.column);
    // The row is looked up by its key columns with their old values; no row raises
    // UpdateConflictError.
    if (!stmt.step()) throw UpdateConflictError();
    std::vector<db::Value> stored;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        stored.push_back(stmt.driver().value(static_cast<int>(i)));
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const auto at = static_cast<std::size_t>(columns[i]->Index());
        // Either no one else changed the column, or both sides reached the same value. For
        // example, base 10 and stored 10 is skipped, and so is edit 12 with stored 12. With base
        // 10 and stored 12, an edit left at 10 takes 12, while an edit of 15 goes to onConflict.
        if (stored[i] == base[at] || editBuffer_[at] == stored[i]) continue;
        const MergeRule rule = editBuffer_[at] == base[at] ? MergeRule::TakeStored
                               : onConflict                ? onConflict(*columns[i])
                                                           : MergeRule::Refuse;
        switch (rule) {
            case MergeRule::TakeStored:
                merge.taken.push_back(columns[i]);
                merge.takenBefore.push_back(base[at]);
                break;
            case MergeRule::KeepMine:
                merge.kept.push_back(columns[i]);
                merge.keptStored.push_back(stored[i]);
                break;
            case MergeRule::Refuse:
                merge.conflicting.push_back(columns[i]);
                break;
        }
    }
    // One refused column voids the whole merge: the lists are cleared and nothing is changed.
    if (!merge.conflicting.empty()) {
        merge.taken.clear();
        merge.takenBefore.clear();
        merge.kept.clear();
        merge.keptStored.clear();
        return merge;
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const auto at = static_cast<std::size_t>(columns[i]->Index());
        if (std::find(merge.taken.begin(), merge.taken.end(), columns[i]) == merge.taken.end()) {
            continue;
        }
        // Buffer, values, original and dbBase all get the stored value. The UPDATE then sees no
        // difference there and does not write the column again.
        editBuffer_[at] = stored[i];
        editRow_->values[at] = stored[i];
        if (!editRow_->original.empty()) editRow_->original[at] = stored[i];
        if (!editRow_->dbBase.empty()) editRow_->dbBase[at] = stored[i];
    }
    if (!merge.taken.empty()) notifyRecordChanged();
    return merge;
}

void Query::transactionEnded(bool committed) {
    // After a rollback the entries are undone newest first, so a row applied twice ends at its
    // state before the first apply. Either way the entries are dropped, and the log stays until
    // CommitUpdates.
    if (!committed) {
        // The database is back to the rows' state before the apply.
        for (auto it = applied_.rbegin(); it != applied_.rend(); ++it) it->undo(hasDeferred());
    }
    applied_.clear();
}

// Nothing is written here. Logged rows become ordinary rows as they stand in memory, and rows
// logged as deleted are destroyed.
void Query::CommitUpdates() {
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) Post();
    for (Row* row : log_) {
        row->original.clear();
        row->dbBase.clear();
        row->inserted = row->pending = row->inLog = false;
        row->inDatabase = true;
    }
    log_.clear();
    applied_.clear();
    std::erase_if(rows_, [](const auto& r) { return r->deleted; });
}

// Logged rows get back the values saved as original, and rows deleted in the cache become visible
// again. Inserted rows are destroyed. Cancel runs first so editRow_ cannot point at one of them.
void Query::CancelUpdates() {
    if (!Active()) return;
    Cancel();
    const Row* current = currentRow();
    for (Row* row : log_) {
        if (row->inserted) continue;  // removed below
        if (!row->original.empty()) row->values = std::move(row->original);
        row->original.clear();
        row->dbBase.clear();
        row->deleted = row->pending = row->inLog = false;
        row->inDatabase = true;
    }
    log_.clear();
    applied_.clear();
    std::erase_if(rows_, [](const auto& r) { return r->inserted; });
    rebuildVisible();
    const auto it = std::find(visible_.begin(), visible_.end(), current);
    // The current row stays current if it is still visible. Otherwise the first row becomes
    // current, or -1 when none are left.
    current_ = it != visible_.end() ? static_cast<int>(it - visible_.begin())
                                    : (visible_.empty() ? -1 : 0);
    bof_ = eof_ = visible_.empty();
    notifyRecordChanged();
}

// visible_ follows rows_ order, skipping deleted rows. Inserted rows keep the place Post gave them
// in rows_.
void Query::rebuildVisible() {
    visible_.clear();
    for (const auto& row : rows_) {
        if (!row->deleted) visible_.push_back(row.get());
    }
}

}  // namespace korva::db
