// Query: lifecycle, SQL text and parameters, opening and fetching, fields, observers.
#include "db/query.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "db/ascii_case.h"
#include "db/connection.h"
#include "db/data_source.h"
#include "db/db_errors.h"
#include "db/query_internal.h"
#include "db/statement.h"

namespace korva::db {
namespace {

// Case-insensitive hashing and comparison, so FieldByName needs no upper-case copy.
struct CaseInsensitiveHash {
    using is_transparent = void;
    // Folds each byte to upper case before mixing it in, so "nome" and "NOME" hash alike, as
    // CaseInsensitiveEqual requires. is_transparent lets lookups take a string_view without
    // building a std::string.
    std::size_t operator()(std::string_view s) const noexcept {
        std::size_t h = 1469598103934665603ull;
        for (char c : s) {
            h ^= static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
            h *= 1099511628211ull;
        }
        return h;
    }
};

struct CaseInsensitiveEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
    }
};

// A column the driver could not type (an expression) takes the type of its values: the
// type the rows from `from` need, widened from `seen` (Unknown while no value was seen).
db::DataType inferType(const std::vector<std::unique_ptr<Query::Row>>& rows, std::size_t from,
                       int index, db::DataType seen) {
    // Scans the values from row `from` onward and skips nulls. Once a mix has made the type
    // String, it stays String. For example, with seen Int64, a value 2.5 widens it to Float, and a
    // later date turns it into String. If every value is null, seen is returned unchanged.
    for (std::size_t r = from; r < rows.size(); ++r) {
        const db::Value& v = rows[r]->values[static_cast<std::size_t>(index)];
        if (v.isNull() || seen == db::DataType::String) continue;
        const db::DataType type = v.isFloat()      ? db::DataType::Float
                                  : v.isInteger()  ? db::DataType::Int64
                                  : v.isDateTime() ? db::DataType::DateTime
                                                   : db::DataType::String;
        if (seen == db::DataType::Unknown || seen == type) {
            seen = type;
        } else if ((seen == db::DataType::Int64 && type == db::DataType::Float) ||
                   (seen == db::DataType::Float && type == db::DataType::Int64)) {
            seen = db::DataType::Float;
        } else {
            seen = db::DataType::String;  // values of different kinds
        }
    }
    return seen;
}

// Brings a fetched value to its column's type where the engine delivered another kind
// (an integer-valued NUMBER(10,2) read back as an integer, for example).
void conform(db::Value& v, db::DataType type) {
    // Nulls and String-typed columns are left as they are. Numbers are moved between integer and
    // double, and non-date values are handed to toDateTime for DateTime columns.
    if (v.isNull()) return;
    switch (type) {
        case db::DataType::Float:
            if (!v.isFloat() && v.isNumber()) v = v.toDouble();
            break;
        case db::DataType::Int8:
        case db::DataType::Int16:
        case db::DataType::Int32:
        case db::DataType::Int64:
            if (v.isFloat()) v = v.toInt();
            break;
        case db::DataType::DateTime:
            if (!v.isDateTime()) v = v.toDateTime();
            break;
        default:
            break;
    }
}

}  // namespace

// Maps each field's name to its Field, without regard to case. It is rebuilt by createFields at
// every open and dropped by clearData, so FindField finds nothing while the query is closed.
struct Query::FieldIndex {
    std::unordered_map<std::string, Field*, CaseInsensitiveHash, CaseInsensitiveEqual> byName;
};

Query::Query(Connection* connection) {
    // Any change to the SQL text closes the query, drops the prepared statement and rebuilds the
    // parameters.
    sql_.OnChange = [this] { sqlChanged(); };
    SetConnection(connection);
}

Query::~Query() {
    // Each data source and the connection forget this query before it goes, so none keeps a
    // pointer to it.
    for (DataSource* ds : dataSources_) ds->detach();
    if (connection_) connection_->detach(this);
    statement_.reset();
}

const char* dataSetStateName(DataSetState state) {
    switch (state) {
        case DataSetState::Inactive:
            return "Inactive";
        case DataSetState::Browse:
            return "Browse";
        case DataSetState::Edit:
            return "Edit";
        case DataSetState::Insert:
            return "Insert";
    }
    return "?";
}

// Passing the current connection does nothing. Otherwise the query is closed while the old
// connection is still set, both prepared statements are dropped, and only then does the query move
// from one connection to the other.
void Query::SetConnection(Connection* connection) {
    if (connection == connection_) return;
    if (Active()) Close();
    statement_.reset();
    deferredStatement_.reset();  // prepared on the old connection
    if (connection_) connection_->detach(this);
    connection_ = connection;
    if (connection_) connection_->attach(this);
}

void Query::sqlChanged() {
    Close();
    statement_.reset();
    // The parameters follow the bind names of the new text.
    params_.Rebuild(bindVariableNames(sql_.Text()));
}

void Query::ensureConnected() const {
    if (!connection_) throw DataSetError(name_ + ": consulta sem conexão");
    // The connection is opened on first use rather than required to be open.
    if (!connection_->Connected()) connection_->Open();
}

void Query::prepareStatement() {
    // A statement prepared earlier is reused, after being reset and cleared so that no value bound
    // in an earlier run carries over. A new statement is prepared only when none exists. Callers
    // run ensureConnected first, since connection_ is used here.
    if (statement_) {
        statement_->reset();
        statement_->clearBindings();
        return;
    }
    statement_ = std::make_unique<Statement>(connection_->driverConnection(), sql_.Text());
}

void Query::bindParams() {
    // Binds every name the statement declares. A name that has no Param is bound as null.
    for (const auto& name : statement_->parameterNames()) {
        const db::Param* p = params_.FindParam(name);
        statement_->bind(name, p ? p->BoundValue() : db::Value(), name);
    }
}

void Query::SetDeferredColumnsSQL(std::string text) {
    if (Active()) Close();
    // An empty text turns deferred columns off, because addDeferredFields then adds none.
    deferredStatement_.reset();
    deferredSql_ = std::move(text);
}

void Query::Open() {
    if (Active()) return;
    ensureConnected();
    if (BeforeOpen) BeforeOpen(*this);
    try {
        prepareStatement();
        bindParams();
        // The first step runs the statement. Fields are then built from its columns, deferred
        // fields are placed after them, and rows are read. With onDemand, at most rowsetSize rows
        // are read, and never fewer than 1 (a rowsetSize of 0 reads 1); otherwise -1 reads every
        // row.
        const bool hasRow = statement_->step();
        createFields();
        addDeferredFields();
        fetchRows(hasRow, fetchOptions_.onDemand ? std::max(1, fetchOptions_.rowsetSize) : -1);
    } catch (...) {
        // On failure no fields or rows remain and the state is not set to Browse, so the query
        // stays inactive.
        clearData();
        resetStatement();  // a statement left part-way keeps a read open on the connection
        throw;
    }
    // Every fetched row is visible, in fetch order, and the first one becomes current; an empty
    // result leaves no current row and sets eof.
    visible_.reserve(rows_.size());
    for (auto& row : rows_) visible_.push_back(row.get());
    current_ = visible_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = visible_.empty();
    modified_ = false;
    setState(DataSetState::Browse);
    notifyRecordChanged();
    if (AfterOpen) AfterOpen(*this);
}

void Query::addField(const ColumnInfo& col) {
    std::string name = col.name;
    bool duplicate = false;
    // A column the select list names twice is delivered a second time as NAME_1: it is
    // the same column, so it is never written or compared.
    for (int n = 1; fieldIndex_->byName.count(name); ++n) {
        name = col.name + "_" + std::to_string(n);
        duplicate = true;
    }
    const int index = static_cast<int>(fields_.size());
    auto field =
        std::make_unique<Field>(*this, index, std::move(name), col.type, col.precision, col.scale);
    // origin_ keeps the name the driver gave, even after a suffix was added.
    field->origin_ = col.name;
    field->typedByValues_ = col.type == db::DataType::Unknown;
    if (duplicate) field->flags_ = FieldFlags{false, false, false};
    // Fields are rebuilt at every open, so handlers registered by SetFieldOnChange are attached
    // again here under the field's upper-cased name.
    if (!fieldOnChange_.empty()) {
        auto it = fieldOnChange_.find(db::upperAscii(field->FieldName()));
        if (it != fieldOnChange_.end()) field->OnChange = it->second;
    }
    fieldIndex_->byName.emplace(field->FieldName(), field.get());
    fieldList_.push_back(field.get());
    fields_.push_back(std::move(field));
}

void Query::createFields() {
    DriverStatement& stmt = statement_->driver();
    const int count = stmt.columnCount();
    fields_.clear();
    fieldList_.clear();
    fields_.reserve(static_cast<std::size_t>(count));
    fieldList_.reserve(static_cast<std::size_t>(count));
    fieldIndex_ = std::make_unique<FieldIndex>();
    fieldIndex_->byName.reserve(static_cast<std::size_t>(count) * 2);
    // -1 marks that there are no deferred fields until addDeferredFields sets the first index.
    firstDeferred_ = -1;
    for (int i = 0; i < count; ++i) addField(stmt.column(i));
}

void Query::addDeferredFields() {
    if (deferredSql_.empty()) return;
    // The deferred statement is prepared once and kept until the connection or the deferred text
    // changes. Only its column descriptions are used here, and its values are read row by row in
    // readDeferred.
    if (!deferredStatement_) {
        deferredStatement_ =
            std::make_unique<Statement>(connection_->driverConnection(), deferredSql_);
    }
    DriverStatement& stmt = deferredStatement_->driver();
    firstDeferred_ = static_cast<int>(fields_.size());
    for (int i = 0; i < stmt.columnCount(); ++i) {
        addField(stmt.column(i));
        // Another table's columns: written or used to find the row only when a rule says so.
        fields_.back()->flags_ = FieldFlags{false, false, false};
    }
}

int Query::fetchRows(bool hasRow, int limit) {
    DriverStatement& stmt = statement_->driver();
    // Only the main statement's columns are copied; deferred values are filled in later by
    // withDeferred.
    const int count = hasDeferred() ? firstDeferred_ : static_cast<int>(fields_.size());
    const std::size_t from = rows_.size();
    int fetched = 0;
    fetching_ = false;
    while (hasRow) {
        auto row = std::make_unique<Row>();
        row->values.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) row->values.push_back(stmt.value(i));
        rows_.push_back(std::move(row));
        // taken_ counts the rows taken from the statement since open, and stepReading passes over
        // that many rows when it restarts.
        ++taken_;
        // The loop stops as soon as limit rows are read, without stepping further. fetching_
        // therefore means the limit was reached, not that another row is known to exist: with
        // limit 50 and exactly 50 rows, the next FetchMore steps once and finds none.
        if (limit >= 0 && ++fetched >= limit) {
            fetching_ = true;  // further rows wait in the statement
            break;
        }
        hasRow = statement_->step();
    }
    conformFetched(from);
    return static_cast<int>(rows_.size() - from);
}

void Query::conformFetched(std::size_t from) {
    const int count = hasDeferred() ? firstDeferred_ : static_cast<int>(fields_.size());
    for (int f = 0; f < count; ++f) {
        Field& field = *fields_[static_cast<std::size_t>(f)];
        std::size_t first = from;
        if (field.typedByValues_) {
            // Typed by the values read so far: a later rowset may need a wider type, which
            // the rows read before then take too.
            const db::DataType seen = inferType(rows_, from, field.index_, field.valuesType_);
            // A field whose values have all been null so far is shown as String. valuesType_ still
            // stays Unknown, so a later value can choose the type.
            const db::DataType type = seen == db::DataType::Unknown ? db::DataType::String : seen;
            // If the type changes and earlier rowsets exist, every row is conformed from the
            // first. For example, a first rowset of integers gives Int64; then 2.5 in the second
            // rowset makes the field Float and turns the earlier integers into doubles.
            if (type != field.type_ && from > 0) first = 0;
            field.valuesType_ = seen;
            field.type_ = type;
        }
        const auto i = static_cast<std::size_t>(field.index_);
        for (std::size_t r = first; r < rows_.size(); ++r) {
            conform(rows_[r]->values[i], field.type_);
        }
    }
}

bool Query::stepReading() {
    if (restart_) {
        // The statement stopped at an error: run it again and pass the rows already taken.
        restart_ = false;
        if (statement_) {
            // A statement that was only reset is stepped again from its start. If resetStatement
            // dropped it, it is prepared and bound again.
            statement_->reset();
        } else {
            prepareStatement();
            bindParams();
        }
        // The result runs out before taken_ rows are passed, the read ends with no new row.
        for (std::int64_t skip = taken_; skip > 0; --skip) {
            if (!statement_->step()) return false;
        }
    }
    return statement_->step();
}

int Query::readMore(int limit) {
    const std::size_t from = rows_.size();
    // Appends the new rows to the visible ones, and clears eof_ when the cursor sat at the end and
    // rows arrived.
    auto show = [&] {
        for (std::size_t r = from; r < rows_.size(); ++r) visible_.push_back(rows_[r].get());
        if (rows_.size() > from && eof_ && current_ >= 0) eof_ = false;
    };
    try {
        fetchRows(stepReading(), limit);
    } catch (...) {
        // The rows read before the error are shown; the rest is read at the next fetch.
        conformFetched(from);
        show();
        fetching_ = restart_ = true;
        resetStatement();
        throw;
    }
    show();
    return static_cast<int>(rows_.size() - from);
}

int Query::FetchMore() {
    // Does nothing, and returns 0, while the query is inactive or no read is pending.
    if (!Active() || !fetching_) return 0;
    return readMore(fetchOptions_.onDemand ? std::max(1, fetchOptions_.rowsetSize) : -1);
}

void Query::FetchAll() {
    if (!Active() || !fetching_) return;
    // Read for an operation that needs every row: the views learn of them here.
    if (readMore(-1) > 0) notifyRecordChanged();
}

Query::Row& Query::withDeferred(Row& row) const {
    if (!hasDeferred()) return row;
    // A row needs its deferred values when they have not been read yet (values shorter than
    // fields_) or have been marked stale. Rows not yet in the database are only padded with nulls.
    if (row.values.size() < fields_.size() || row.deferredStale) {
        if (row.inDatabase) {
            readDeferred(row);
        } else {
            row.values.resize(fields_.size());
        }
    }
    return row;
}

void Query::readDeferred(Row& row) const {
    Statement& stmt = *deferredStatement_;
    stmt.reset();
    stmt.clearBindings();
    // Each parameter named after one of the main statement's fields takes that field's value from
    // this row. A name that matches a deferred field, or no field at all, is bound as null.
    for (const auto& name : stmt.parameterNames()) {
        const Field* field = FindField(name);
        const bool own = field && field->Index() < firstDeferred_;
        stmt.bind(name, own ? row.values[static_cast<std::size_t>(field->Index())] : db::Value(),
                  name);
    }
    std::vector<db::Value> read;
    try {
        const bool found = stmt.step();
        DriverStatement& driver = stmt.driver();
        for (int i = 0; i < driver.columnCount(); ++i) {
            // If the statement finds no row, every deferred value is read as null.
            read.push_back(found ? driver.value(i) : db::Value());
        }
        stmt.reset();
    } catch (...) {
        // On error the row keeps its values and is marked, so RowValue stops reading it again.
        row.deferredFailed = true;
        stmt.reset();
        throw;
    }
    row.deferredFailed = false;
    const auto first = static_cast<std::size_t>(firstDeferred_);
    row.values.resize(fields_.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        Field& field = *fields_[first + i];
        db::Value& value = read[i];
        // A column the driver could not type takes the type of the values read so far.
        if (field.type_ == db::DataType::Unknown && !value.isNull()) {
            field.type_ = value.isFloat()      ? db::DataType::Float
                          : value.isInteger()  ? db::DataType::Int64
                          : value.isDateTime() ? db::DataType::DateTime
                                               : db::DataType::String;
        } else if (field.type_ == db::DataType::Int64 && value.isFloat()) {
            field.type_ = db::DataType::Float;
        } else {
            conform(value, field.type_);
        }
        // What the database holds now; the values at the last commit of the cache stay.
        if (row.dbBase.size() == fields_.size()) row.dbBase[first + i] = value;
        row.values[first + i] = std::move(value);
    }
    row.deferredStale = false;
}

const db::Value& Query::RowValue(int row, int index) const {
    static const db::Value kNull;
    // at() throws for a row index outside the visible rows.
    Row& r = *visible_.at(static_cast<std::size_t>(row));
    const auto i = static_cast<std::size_t>(index);
    if (hasDeferred() && index >= firstDeferred_) {
        // A row whose values could not be read is shown without them, not read at every look.
        if (r.deferredFailed) return i < r.values.size() ? r.values[i] : kNull;
        withDeferred(r);
    }
    return r.values.at(i);
}

std::size_t Query::RowBytes() const {
    auto valuesBytes = [](const std::vector<db::Value>& values) {
        // Estimates the memory the rows hold: vector capacities times the element sizes, plus heap
        // storage for texts too long for the string's inline buffer, with 1 byte added for the
        // terminator.
        std::size_t bytes = values.capacity() * sizeof(db::Value);
        for (const auto& v : values) {
            // Text beyond the string's inline buffer lives on the heap.
            if (v.isText() && v.text().capacity() > std::string().capacity()) {
                bytes += v.text().capacity() + 1;
            }
        }
        return bytes;
    };
    std::size_t bytes = rows_.capacity() * sizeof(rows_[0]) + visible_.capacity() * sizeof(Row*);
    for (const auto& row : rows_) {
        bytes += sizeof(Row) + valuesBytes(row->values) + valuesBytes(row->original) +
                 valuesBytes(row->dbBase);
    }
    return bytes;
}

void Query::clearData() {
    // Fields and the field index go too, so FindField answers nullptr after a close. The state
    // itself is left to the caller.
    fetching_ = restart_ = false;
    taken_ = 0;
    rows_.clear();
    visible_.clear();
    log_.clear();
    applied_.clear();
    editBuffer_.clear();
    editRow_ = nullptr;
    current_ = -1;
    eof_ = bof_ = true;
    modified_ = false;
    fieldList_.clear();
    fields_.clear();
    fieldIndex_.reset();
}

void Query::Close() {
    if (!Active()) {
        resetStatement();  // whatever left it part-way, it holds no read open
        return;
    }
    // BeforeClose still sees the rows. AfterClose runs after the views have learned that the query
    // is inactive.
    if (BeforeClose) BeforeClose(*this);
    clearData();
    resetStatement();
    setState(DataSetState::Inactive);
    notifyRecordChanged();
    if (AfterClose) AfterClose(*this);
}

// Never throws. If the reset fails, the statement is dropped and prepareStatement prepares it
// again.
void Query::resetStatement() noexcept {
    if (!statement_) return;
    try {
        statement_->reset();
    } catch (...) {
        statement_.reset();  // a statement that cannot reset is prepared again at open
    }
}

// The rows are dropped without BeforeClose or AfterClose. Both statements belong to the closing
// connection, so both are discarded.
void Query::connectionClosing() {
    if (Active()) {
        clearData();
        setState(DataSetState::Inactive);
        notifyRecordChanged();
    }
    statement_.reset();
    deferredStatement_.reset();
}

std::int64_t Query::ExecSQL() {
    ensureConnected();
    // The open rows are read to their end first: running the statement again restarts it.
    FetchAll();
    connection_->beforeWrite(this);
    prepareStatement();
    bindParams();
    rowsAffected_ = statement_->execute();
    // Reset after running, so no read stays open on the connection.
    statement_->reset();
    return rowsAffected_;
}

Field* Query::FindField(std::string_view name) const {
    if (!fieldIndex_) return nullptr;
    auto it = fieldIndex_->byName.find(name);
    return it == fieldIndex_->byName.end() ? nullptr : it->second;
}

Field& Query::FieldByName(std::string_view name) const {
    if (Field* f = FindField(name)) return *f;
    throw DataSetError((name_.empty() ? std::string() : name_ + ": ") + "Campo '" +
                       std::string(name) + "' não encontrado");
}

void Query::SetFieldOnChange(std::string_view name, std::function<void(Field&)> handler) {
    // A field that exists now gets the handler at once. The handler is also kept under the
    // upper-cased name, so fields created at later opens get it as well.
    if (Field* f = FindField(name)) f->OnChange = handler;
    fieldOnChange_[db::upperAscii(name)] = std::move(handler);
}

Query::Row* Query::currentRow() const {
    if (current_ < 0 || current_ >= static_cast<int>(visible_.size())) return nullptr;
    return visible_[static_cast<std::size_t>(current_)];
}

const db::Value& Query::currentValue(int index) const {
    static const db::Value kNull;
    const auto i = static_cast<std::size_t>(index);
    // While a record is being edited or inserted, values come from the edit buffer. With no
    // current row, a shared null is returned.
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return editBuffer_[i];
    Row* row = currentRow();
    if (!row) return kNull;
    if (hasDeferred() && index >= firstDeferred_) withDeferred(*row);
    return row->values[i];
}

db::Value Query::oldValue(int index) const {
    const auto i = static_cast<std::size_t>(index);
    // An inserted record has no old values. Otherwise `original` holds the values from before the
    // change when it has them. A row inserted locally with no original answers null, and an
    // untouched row answers its current values.
    if (state_ == DataSetState::Insert) return {};
    Row* row = state_ == DataSetState::Edit ? editRow_ : currentRow();
    if (!row) return {};
    if (hasDeferred() && index >= firstDeferred_) withDeferred(*row);
    if (i < row->original.size()) return row->original[i];
    if (row->inserted) return {};
    return row->values[i];
}

void Query::addDataSource(DataSource* source) {
    dataSources_.push_back(source);
}

void Query::removeDataSource(DataSource* source) {
    // Removes every registration of the source, since addDataSource accepts the same source more
    // than once.
    std::erase(dataSources_, source);
}

void Query::setState(DataSetState state) {
    // Observers are told only when the state really changes.
    if (state_ == state) return;
    state_ = state;
    notifyStateChanged();
}

void Query::notifyRecordChanged() {
    // Iterates over a copy so that a handler may add or remove sources. A source that an earlier
    // handler removed is not called.
    for (DataSource* ds : std::vector<DataSource*>(dataSources_)) {
        if (std::find(dataSources_.begin(), dataSources_.end(), ds) != dataSources_.end()) {
            ds->recordChanged();
        }
    }
}

void Query::notifyStateChanged() {
    for (DataSource* ds : std::vector<DataSource*>(dataSources_)) {
        if (std::find(dataSources_.begin(), dataSources_.end(), ds) != dataSources_.end()) {
            ds->stateChanged(state_);
        }
    }
}

void Query::notifyFieldChanged(Field& field) {
    for (DataSource* ds : std::vector<DataSource*>(dataSources_)) {
        if (std::find(dataSources_.begin(), dataSources_.end(), ds) != dataSources_.end()) {
            ds->fieldChanged(field);
        }
    }
}

}  // namespace korva::db
