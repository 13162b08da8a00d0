#pragma once

// A query over one connection, in the manner of the ERP's desktop data access: SQL text as
// a list of lines with named parameters, every row fetched into memory at open, a current
// record with navigation, fields by name, the states browse/edit/insert with their events,
// and cached updates that become generated INSERT/UPDATE/DELETE statements.
//
// Writing rows back. The update table is UpdateOptions().UpdateTableName (when empty, the
// first table named after FROM). Generated statements use bind variables only:
// - INSERT names every written column (InUpdate) whose value is not null, so that columns
//   the screen never set get the table's defaults;
// - UPDATE names only the written columns whose value differs from the value the database
//   holds; when none differs nothing is sent;
// - UPDATE and DELETE find the row by the key columns (UpdateOptions().KeyFields "A;B", or
//   else the fields flagged InKey) with their old values; without any key column, by every
//   field flagged InWhere (a null old value compares with IS NULL);
// - an UPDATE or DELETE that changes no row fails with UpdateConflictError.
// Without cached updates, Post and Delete write at once; with them, they only log the
// change until ApplyUpdates. Applying joins the connection's open transaction, or runs in
// its own (committed on success, rolled back on failure). A failed apply leaves the log as
// it was; a rolled-back transaction puts the changes it had applied back into the log.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/field.h"
#include "db/params.h"
#include "db/string_list.h"
#include "db/value.h"

namespace korva::db {

class Connection;
struct ColumnInfo;
class DataSource;
class Statement;

enum class DataSetState { Inactive, Browse, Edit, Insert };

enum class WriteKind : int;  // private to the layer

// State of the current row against the last commit of the cache.
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

struct UpdateOptions {
    std::string UpdateTableName;  // e.g. "korva_ven.parametros"
    std::string KeyFields;        // "A;B"; overrides the fields' InKey flags when set
    bool CheckRequired = true;    // Post refuses a null in a Required field
    bool ReadOnly = false;        // no Insert, Edit or Delete
};

// How rows are read at open: all of them, or a rowset at a time as the rows are needed
// (navigation past the last row read, or FetchMore). Operations that need every row
// (Last, Locate, bookmarks, editing, applying) read the rest first.
struct FetchOptions {
    bool onDemand = false;
    int rowsetSize = 50;
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;  // text values match by prefix
};

// Identifies a row of an open query; stays valid while the row exists.
struct Bookmark {
    const void* row = nullptr;
    explicit operator bool() const { return row != nullptr; }
};

class Query {
  public:
    using Event = std::function<void(Query&)>;

    explicit Query(Connection* connection = nullptr);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // A name for messages, such as "MainTable".
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Connection* GetConnection() const { return connection_; }
    void SetConnection(Connection* connection);

    // The SQL text. Any change closes the query and re-derives the parameters from the
    // text's bind variables (values of parameters that keep their name are kept).
    StringList& SQL() { return sql_; }
    const StringList& SQL() const { return sql_; }
    void SetSQLText(std::string_view text) { sql_.SetText(text); }

    db::Params& Params() { return params_; }
    const db::Params& Params() const { return params_; }
    db::Param& ParamByName(std::string_view name) { return params_.ParamByName(name); }
    db::Param* FindParam(std::string_view name) { return params_.FindParam(name); }

    // Columns read per row when the row is first used rather than at open: a SELECT that
    // returns at most one row, whose named parameters take the values of the row's fields of
    // the same name. Its columns follow the query's own as fields of their own. A row's
    // values are read when a field of it is read, before it is edited or located on, and read
    // again after its change was written to the database. Empty: none. Takes effect at the
    // next open.
    void SetDeferredColumnsSQL(std::string text);
    const std::string& DeferredColumnsSQL() const { return deferredSql_; }

    db::FetchOptions& FetchOptions() { return fetchOptions_; }
    // True once every row of the open query has been read.
    bool AllRowsFetched() const { return !fetching_; }
    // Reads the next rowset; returns the rows added.
    int FetchMore();
    void FetchAll();

    // The value of field `index` in visible row `row` (0-based), for views that show many
    // rows at once; reading it never moves the current record. A row's deferred values that
    // failed to read raise their error once; later reads give them as null until the row is
    // used.
    const db::Value& RowValue(int row, int index) const;
    // Memory the rows hold: their values and the text those values own.
    std::size_t RowBytes() const;

    // --- open / close / run ---
    void Open();
    void Close();
    bool Active() const { return state_ != DataSetState::Inactive; }
    void SetActive(bool on) { on ? Open() : Close(); }
    // Runs a statement that returns no rows; returns the rows it changed.
    std::int64_t ExecSQL();
    std::int64_t RowsAffected() const { return rowsAffected_; }

    // --- navigation (leaving an edited record posts it, an untouched one is cancelled) ---
    void First();
    void Next();
    void Prior();
    void Last();
    void MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const { return visible_.empty() && state_ != DataSetState::Insert; }
    int RecordCount() const { return static_cast<int>(visible_.size()); }
    int RecNo() const;  // 1-based; 0 when there is no current row or while inserting
    void SetRecNo(int recNo);
    // fields: "A" or "A;B" with one value per field; true and positioned when found.
    bool Locate(std::string_view fields, const std::vector<db::Value>& values,
                LocateOptions options = {});
    bool Locate(std::string_view field, const db::Value& value, LocateOptions options = {}) {
        return Locate(field, std::vector<db::Value>{value}, options);
    }
    Bookmark GetBookmark() const;
    void GotoBookmark(const Bookmark& bookmark);
    bool BookmarkValid(const Bookmark& bookmark) const;

    // --- fields ---
    int FieldCount() const { return static_cast<int>(fieldList_.size()); }
    const std::vector<Field*>& Fields() const { return fieldList_; }
    Field& FieldAt(int index) const { return *fieldList_.at(static_cast<std::size_t>(index)); }
    Field* FindField(std::string_view name) const;
    Field& FieldByName(std::string_view name) const;  // DataSetError when absent
    // An OnChange handler kept by field name across reopens (fields are recreated at open).
    void SetFieldOnChange(std::string_view name, std::function<void(Field&)> handler);

    // --- editing ---
    DataSetState State() const { return state_; }
    bool Modified() const { return modified_; }
    void Insert();  // a new row before the current one
    void Append();  // a new row at the end
    void Edit();    // on an empty query, starts an insert
    void Post();
    void Cancel();
    void Delete();
    // Deletes the current row and writes the deletion at once, also with cached updates:
    // the row leaves only once the database has let it go, so a failed write leaves the row
    // where it was, as it was, with no deletion logged (the error propagates). Other cached
    // changes stay as they are. Written like Delete without a cache: in the connection's
    // open transaction, or in one of its own.
    void DeleteAndApply();
    // Posts an edited record, cancels an untouched one; nothing in browse state.
    void CheckBrowseMode();
    // True while the connection is in consult mode (a user who may only read): Insert,
    // Append, Edit, Delete, Post, ApplyUpdates and field writes raise the silent abort and
    // leave the query as it was. A rule that merely tried stops quietly; where the user asked
    // for the write, the caller tells him why.
    bool ConsultMode() const;
    UpdateStatus RowUpdateStatus() const;

    // --- cached updates ---
    bool CachedUpdates() const { return cachedUpdates_; }
    void SetCachedUpdates(bool on);
    db::UpdateOptions& UpdateOptions() { return updateOptions_; }
    const db::UpdateOptions& UpdateOptions() const { return updateOptions_; }
    void ApplyUpdates();
    void CommitUpdates();
    void CancelUpdates();
    // Changes logged and not yet written to the database.
    bool UpdatesPending() const;

    // The record being edited set over the row the database holds now, for a save that
    // writes only what its user changed on top of what another session saved meanwhile. Read
    // inside the caller's transaction, once it holds the lock that orders the writers: a
    // written column this edit left as it was read takes the stored value (as value and as
    // the value read, so it is not written again). A column this edit changed that the
    // database meanwhile changed to another value is settled by `onConflict` (Refuse when
    // absent): Refuse lists it and changes nothing at all; KeepMine keeps this edit's value;
    // TakeStored takes the stored one. UpdateConflictError when the row is gone.
    enum class MergeRule { Refuse, KeepMine, TakeStored };
    struct StoredRowMerge {
        std::vector<const Field*> taken;        // took the stored value
        std::vector<db::Value> takenBefore;     // their values as read before
        std::vector<const Field*> kept;         // this edit's value kept over another's
        std::vector<db::Value> keptStored;      // the values stored meanwhile
        std::vector<const Field*> conflicting;  // refused
    };
    StoredRowMerge MergeStoredRow(const std::function<MergeRule(const Field&)>& onConflict = {});
    int ChangeCount() const { return static_cast<int>(log_.size()); }

    // --- events; a SilentAbort thrown by a Before* event cancels the operation ---
    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    Event BeforePost, AfterPost, BeforeCancel, AfterCancel;
    Event BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;

    // --- for Field and DataSource ---
    const db::Value& currentValue(int index) const;
    db::Value oldValue(int index) const;
    void setFieldValue(Field& field, db::Value value);
    void addDataSource(DataSource* source);
    void removeDataSource(DataSource* source);
    // For Connection: the transaction this query applied changes in has ended.
    void transactionEnded(bool committed);
    void connectionClosing();

    struct Row;

  private:
    struct Applied;
    class Writer;

    void sqlChanged();
    void ensureConnected() const;
    void prepareStatement();
    void bindParams();
    void createFields();
    void addField(const ColumnInfo& column);
    int fetchRows(bool hasRow, int limit);
    void conformFetched(std::size_t from);
    bool stepReading();
    int readMore(int limit);
    void resetStatement() noexcept;
    bool hasDeferred() const { return firstDeferred_ >= 0; }
    void addDeferredFields();
    // The row with its deferred values read and fresh.
    Row& withDeferred(Row& row) const;
    void readDeferred(Row& row) const;
    void clearData();
    void requireActive() const;
    void requireWritable() const;
    void refuseInConsultMode() const;
    void startInsert(bool append);
    void deleteCurrent(bool writeAtOnce);
    void scrollTo(int index);
    Row* currentRow() const;
    void checkRequired() const;
    void writeNow(WriteKind kind, const std::vector<db::Value>& values,
                  const std::vector<db::Value>& base);
    void logDelete(Row* row);
    void removeFromLog(Row* row);
    void dropRow(Row* row);
    void rebuildVisible();
    void notifyRecordChanged();
    void notifyStateChanged();
    void notifyFieldChanged(Field& field);
    void setState(DataSetState state);
    std::vector<const Field*> keyFields() const;
    std::string updateTableName() const;

    std::string name_;
    Connection* connection_ = nullptr;
    StringList sql_;
    db::Params params_;
    db::UpdateOptions updateOptions_;
    bool cachedUpdates_ = false;
    DataSetState state_ = DataSetState::Inactive;
    bool modified_ = false;
    bool eof_ = true;
    bool bof_ = true;
    int current_ = -1;  // index into visible_
    std::int64_t rowsAffected_ = 0;

    std::unique_ptr<Statement> statement_;
    db::FetchOptions fetchOptions_;
    bool fetching_ = false;   // the statement may hold further rows
    bool restart_ = false;    // reading stopped at an error: run again past the rows taken
    std::int64_t taken_ = 0;  // rows taken from the statement since it was run
    std::string deferredSql_;
    mutable std::unique_ptr<Statement> deferredStatement_;
    int firstDeferred_ = -1;  // index of the first deferred field, -1 without any
    std::vector<std::unique_ptr<Field>> fields_;
    std::vector<Field*> fieldList_;
    struct FieldIndex;
    std::unique_ptr<FieldIndex> fieldIndex_;
    std::map<std::string, std::function<void(Field&)>> fieldOnChange_;  // UPPER name

    std::vector<std::unique_ptr<Row>> rows_;  // every row in order, deleted ones included
    std::vector<Row*> visible_;
    std::vector<db::Value> editBuffer_;
    Row* editRow_ = nullptr;        // the row being edited; null while inserting
    int insertAt_ = 0;              // position in visible_ of the row being inserted
    int beforeInsert_ = -1;         // the current row when the insert started
    std::vector<Row*> log_;         // rows changed since the last commit of the cache
    std::vector<Applied> applied_;  // applied in the connection's open transaction

    std::vector<DataSource*> dataSources_;
};

const char* dataSetStateName(DataSetState state);

}  // namespace korva::db
