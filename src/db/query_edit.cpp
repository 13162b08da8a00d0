// Query: the edit states (insert, edit, post, cancel, delete) and field writes.
#include <algorithm>

#include "db/abort.h"
#include "db/connection.h"
#include "db/db_errors.h"
#include "db/query.h"
#include "db/query_internal.h"

namespace korva::db {
namespace {

// True in the two states that hold an edit buffer. CheckBrowseMode, Post, Cancel and setFieldValue
// use it to tell whether a record is being edited.
bool editing(DataSetState s) {
    return s == DataSetState::Edit || s == DataSetState::Insert;
}

}  // namespace

// Checked by startInsert, Edit and deleteCurrent before any Before* event runs, so a ReadOnly
// query raises DataSetError and nothing has changed yet.
void Query::requireWritable() const {
    if (updateOptions_.ReadOnly) {
        throw DataSetError((name_.empty() ? std::string() : name_ + ": ") +
                           "Não é possível modificar um conjunto de dados somente leitura");
    }
}

bool Query::ConsultMode() const {
    return connection_ && connection_->ConsultMode();
}

// Called before each write path, so in consult mode the silent abort leaves the query as it was.
void Query::refuseInConsultMode() const {
    if (ConsultMode()) Abort();
}

// The value goes into editBuffer_, not into the row; the row changes only at Post. With
// OnValidate, the new value sits in its slot while the handler runs, so the handler reads it
// through the field. If the handler throws, the previous value goes back and the error propagates
// before modified_ is set or any change is notified. OnChange runs only once the value is kept.
void Query::setFieldValue(Field& field, db::Value value) {
    refuseInConsultMode();
    if (!editing(state_)) {
        throw DataSetError((name_.empty() ? std::string() : name_ + ": ") +
                           "Conjunto de dados não está em modo de edição ou inserção");
    }
    if (field.ReadOnly()) {
        throw DataSetError("O campo '" + field.DisplayLabel() + "' não pode ser modificado");
    }
    db::Value& slot = editBuffer_[static_cast<std::size_t>(field.Index())];
    if (field.OnValidate) {
        db::Value previous = std::move(slot);
        slot = std::move(value);
        try {
            field.OnValidate(field);
        } catch (...) {
            slot = std::move(previous);
            throw;
        }
    } else {
        slot = std::move(value);
    }
    modified_ = true;
    notifyFieldChanged(field);
    if (field.OnChange) field.OnChange(field);
}

// Navigation and startInsert call this first. A record with a written field is posted, and a
// failing Post stops the caller. A record with no field written is cancelled.
void Query::CheckBrowseMode() {
    if (!editing(state_)) return;
    if (modified_) {
        Post();
    } else {
        Cancel();
    }
}

void Query::Insert() {
    startInsert(false);
}
void Query::Append() {
    startInsert(true);
}

// Pending edits are settled and every row is read before the position is taken, so Append lands
// after the true last row. For example, Insert with current_ 3 gives insertAt_ 3; Append, or no
// current row, with 10 rows gives 10. BeforeInsert runs before any state changes, so a SilentAbort
// there leaves the query in browse. beforeInsert_ is where Cancel returns.
void Query::startInsert(bool append) {
    requireActive();
    requireWritable();
    refuseInConsultMode();
    CheckBrowseMode();
    FetchAll();
    if (BeforeInsert) BeforeInsert(*this);
    beforeInsert_ = current_;
    insertAt_ = append || current_ < 0 ? RecordCount() : current_;
    editBuffer_.assign(fields_.size(), db::Value());
    editRow_ = nullptr;
    modified_ = false;
    setState(DataSetState::Insert);
    notifyRecordChanged();
    if (AfterInsert) AfterInsert(*this);
}

void Query::Edit() {
    // Edit while already editing keeps the buffer as it is.
    if (editing(state_)) return;
    requireActive();
    requireWritable();
    refuseInConsultMode();
    FetchAll();
    if (visible_.empty()) {
        Insert();
        return;
    }
    if (BeforeEdit) BeforeEdit(*this);
    editRow_ = currentRow();
    // The buffer starts as a copy of the row with its deferred values read fresh. Post later
    // writes it against the row's values as they were.
    editBuffer_ = withDeferred(*editRow_).values;
    modified_ = false;
    setState(DataSetState::Edit);
    if (AfterEdit) AfterEdit(*this);
}

// Fields are checked in fieldList_ order. The first Required field whose buffer value is null
// raises DataSetError naming its label.
void Query::checkRequired() const {
    for (const Field* f : fieldList_) {
        if (f->Required() && editBuffer_[static_cast<std::size_t>(f->Index())].isNull()) {
            throw DataSetError("O campo '" + f->DisplayLabel() + "' deve ter um valor");
        }
    }
}

void Query::Post() {
    requireActive();
    if (!editing(state_)) return;
    refuseInConsultMode();
    if (BeforePost) BeforePost(*this);
    if (updateOptions_.CheckRequired) checkRequired();
    if (state_ == DataSetState::Edit) {
        Row* row = editRow_;
        // The write comes before the row changes, so a failed write leaves the row untouched. The
        // query then stays in Edit with its buffer, and the error propagates.
        if (!cachedUpdates_) {
            writeNow(WriteKind::Update, editBuffer_, row->values);
        } else if (!row->inLog) {
            row->original = row->values;
            row->inLog = true;
            log_.push_back(row);
        }
        row->values = std::move(editBuffer_);
        // pending marks a change ApplyUpdates must still write. A row written at once is marked
        // stale so its deferred values are read again from the database.
        row->pending = cachedUpdates_;
        row->deferredStale = !cachedUpdates_ && hasDeferred();
    } else {
        // Without a cache the INSERT runs before the Row exists, so a failure adds nothing. The
        // new row keeps inDatabase's default of true.
        if (!cachedUpdates_) writeNow(WriteKind::Insert, editBuffer_, {});
        auto owned = std::make_unique<Row>();
        Row* row = owned.get();
        row->values = std::move(editBuffer_);
        row->deferredStale = !cachedUpdates_ && hasDeferred();
        if (cachedUpdates_) {
            row->inserted = row->inLog = row->pending = true;
            row->inDatabase = false;
            log_.push_back(row);
        }
        // The row goes into rows_ just before the row now at insertAt_ in visible_, or at the end.
        // This keeps rows_ in the order rebuildVisible needs to give the same visible_.
        auto at = rows_.end();
        if (insertAt_ < RecordCount()) {
            const Row* before = visible_[static_cast<std::size_t>(insertAt_)];
            at = std::find_if(rows_.begin(), rows_.end(),
                              [before](const auto& r) { return r.get() == before; });
        }
        rows_.insert(at, std::move(owned));
        visible_.insert(visible_.begin() + insertAt_, row);
        current_ = insertAt_;
        bof_ = eof_ = false;
    }
    editBuffer_.clear();
    editRow_ = nullptr;
    modified_ = false;
    setState(DataSetState::Browse);
    notifyRecordChanged();
    if (AfterPost) AfterPost(*this);
}

// Cancel never writes. After an insert it returns to the row that was current when the insert
// began, clamped to the last row; with no rows that is -1.
void Query::Cancel() {
    if (!editing(state_)) return;
    if (BeforeCancel) BeforeCancel(*this);
    if (state_ == DataSetState::Insert) {
        current_ = std::min(beforeInsert_, RecordCount() - 1);
    }
    editBuffer_.clear();
    editRow_ = nullptr;
    modified_ = false;
    setState(DataSetState::Browse);
    notifyRecordChanged();
    if (AfterCancel) AfterCancel(*this);
}

void Query::Delete() {
    deleteCurrent(!cachedUpdates_);
}

void Query::DeleteAndApply() {
    deleteCurrent(true);
}

void Query::deleteCurrent(bool writeAtOnce) {
    requireActive();
    // During an insert, Delete only drops the new record.
    if (state_ == DataSetState::Insert) {
        Cancel();
        return;
    }
    if (visible_.empty()) {
        throw DataSetError((name_.empty() ? std::string() : name_ + ": ") +
                           "Operação não permitida em um conjunto de dados vazio");
    }
    requireWritable();
    refuseInConsultMode();
    FetchAll();
    if (BeforeDelete) BeforeDelete(*this);
    // In Edit state the row being edited is deleted and its unposted buffer discarded.
    Row* row = state_ == DataSetState::Edit ? editRow_ : currentRow();
    // A rule may find the row by a deferred column too: read it before the row goes.
    for (int f = std::max(firstDeferred_, 0); hasDeferred() && f < FieldCount(); ++f) {
        // Read once, and only when a deferred field may identify the row.
        if (FieldAt(f).InWhere() || FieldAt(f).InKey()) {
            withDeferred(*row);
            break;
        }
    }
    // Written before the row leaves: a failed write changes nothing. A row never written
    // (inserted in the cache) needs no statement.
    if (writeAtOnce && row->inDatabase) writeNow(WriteKind::Delete, {}, row->base());
    // The row leaves visible_ only after a successful write.
    visible_.erase(visible_.begin() + current_);
    if (writeAtOnce) {
        removeFromLog(row);
        dropRow(row);
    } else {
        logDelete(row);
    }
    // Keeps current_ in range. Deleting index 2 of 3 rows moves to index 1; deleting the only row
    // gives -1 with Bof and Eof set.
    if (current_ >= RecordCount()) current_ = RecordCount() - 1;
    bof_ = eof_ = visible_.empty();
    editBuffer_.clear();
    editRow_ = nullptr;
    modified_ = false;
    setState(DataSetState::Browse);
    notifyRecordChanged();
    if (AfterDelete) AfterDelete(*this);
}

// A logged deletion keeps the Row in rows_, flagged deleted, until CommitUpdates removes it or
// CancelUpdates brings it back. The first change saves original, as in Post.
void Query::logDelete(Row* row) {
    if (row->inserted && !row->inDatabase) {
        // Never written: the row simply disappears from the cache.
        removeFromLog(row);
        dropRow(row);
        return;
    }
    if (!row->inLog) {
        row->original = row->values;
        row->inLog = true;
        log_.push_back(row);
    }
    row->deleted = true;
    row->pending = true;
}

// Clearing inLog means a later change logs the row afresh.
void Query::removeFromLog(Row* row) {
    std::erase(log_, row);
    row->inLog = false;
}

// Its Applied entries go too, so transactionEnded never touches a destroyed row. rows_ owns the
// Row, so the erase destroys it; callers remove it from visible_ and log_ first.
void Query::dropRow(Row* row) {
    std::erase_if(applied_, [row](const Applied& a) { return a.row == row; });
    std::erase_if(rows_, [row](const auto& r) { return r.get() == row; });
}

UpdateStatus Query::RowUpdateStatus() const {
    if (state_ == DataSetState::Insert) return UpdateStatus::Inserted;
    // While editing, this reports the logged state of the row being edited, not of the unposted
    // buffer.
    const Row* row = state_ == DataSetState::Edit ? editRow_ : currentRow();
    if (!row) return UpdateStatus::Unmodified;
    if (row->inserted) return UpdateStatus::Inserted;
    if (row->deleted) return UpdateStatus::Deleted;
    return row->inLog ? UpdateStatus::Modified : UpdateStatus::Unmodified;
}

}  // namespace korva::db
