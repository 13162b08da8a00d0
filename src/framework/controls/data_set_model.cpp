/*
 * Presents an open query as a Qt table model without copying its rows. visibleFields maps model
 * columns to field indices, rows_ counts the rows the view knows of, and one extra last row
 * appears while a record is inserted. Reload runs on the data source's record and state callbacks:
 * it repaints every cell when the shape is unchanged and resets the model otherwise, while
 * fetchMore grows rows_ as the view scrolls. Cells are read through value, which gives the live
 * field on the current edited row and the stored row elsewhere, and passes errors to reportLater.
 * Typing and check-box clicks run inside RunHandler, move the dataset to the clicked row first,
 * and emit fieldEdited when the write succeeds.
 */
#include "framework/controls/data_set_model.h"

#include <QFont>
#include <QTimer>
#include <exception>

#include "db/field.h"
#include "db/format_settings.h"
#include "db/query.h"
#include "framework/handler_guard.h"

namespace korva::framework {

namespace {

// A null shows as empty, and a display format applies only to numbers and date-times, so any other
// value, even with a format set, shows fieldText's plain text.
QString formatted(const db::Value& value, const db::Field& field) {
    if (value.isNull()) return {};
    const std::string& format = field.DisplayFormat();
    if (!format.empty()) {
        if (value.isNumber())
            return QString::fromStdString(db::FormatFloat(format, value.toDouble()));
        if (value.isDateTime()) {
            return QString::fromStdString(db::FormatDateTime(format, value.toDateTime()));
        }
    }
    return QString::fromStdString(db::fieldText(value, field.DataType()));
}

}  // namespace

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

void DataSetModel::SetDataSource(db::DataSource* source) {
    // The old subscription is dropped first, so callbacks from the previous source no longer reach
    // this model.
    subscription_.Reset();
    source_ = source;
    if (source_) {
        db::DataSource::Callbacks callbacks;
        callbacks.recordChanged = [this] {
            if (!RowSnapshotBusy(DataSet())) Reload();
        };
        callbacks.stateChanged = [this](db::DataSetState) {
            if (!RowSnapshotBusy(DataSet())) Reload();
        };
        callbacks.fieldChanged = [this](db::Field& field) {
            // Repaints only the one cell of the current row; nothing happens when the field is
            // hidden (ColumnOf gives -1) or when there is no current row.
            const int row = CurrentRow();
            const int column = ColumnOf(QString::fromStdString(field.FieldName()));
            if (row >= 0 && column >= 0) emit dataChanged(index(row, column), index(row, column));
        };
        subscription_ = source_->Subscribe(std::move(callbacks));
    }
    // Runs even with a null source, so switching to none shrinks the model to zero rows and
    // columns.
    Reload();
}

db::Query* DataSetModel::DataSet() const {
    return source_ ? source_->DataSet() : nullptr;
}

void DataSetModel::SetHiddenFields(const QStringList& names) {
    hidden_.clear();
    // Names are stored case-folded so that visibleFields can look each field up in the set
    // directly.
    for (const QString& name : names) hidden_.insert(name.toCaseFolded());
    Reload();
}

std::vector<int> DataSetModel::visibleFields() const {
    std::vector<int> result;
    db::Query* dataSet = DataSet();
    // A missing or inactive dataset yields no columns, which Reload turns into an empty model.
    if (!dataSet || !dataSet->Active()) return result;
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        const QString name = QString::fromStdString(dataSet->FieldAt(i).FieldName());
        if (!hidden_.contains(name.toCaseFolded())) result.push_back(i);
    }
    return result;
}

void DataSetModel::SetCheckFields(const QStringList& names) {
    check_ = names;
    Reload();
}

bool DataSetModel::IsCheckField(int column) const {
    const db::Field* field = FieldAt(column);
    return field &&
           check_.contains(QString::fromStdString(field->FieldName()), Qt::CaseInsensitive);
}

void DataSetModel::Reload() {
    db::Query* dataSet = DataSet();
    std::vector<int> columns = visibleFields();
    int rows = rows_;
    bool inserting = false;
    if (!dataSet || !dataSet->Active()) {
        rows = 0;
    } else {
        rows = dataSet->RecordCount();
        inserting = dataSet->State() == db::DataSetState::Insert;
    }
    // Example: with 3 visible columns, 40 rows and no insert both before and after, only a
    // dataChanged over the 40x3 cells is emitted, so the view keeps its selection and scroll
    // position; any difference in columns, row count or insert state resets the model instead.
    const bool sameShape = columns == columns_ && rows == rows_ && inserting == inserting_;
    if (sameShape) {
        if (rowCount() > 0 && columnCount() > 0) {
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        }
    } else {
        beginResetModel();
        // A reset clears the failed-fetch mark, so after a reopen the view may ask for more rows
        // again.
        fetchFailed_ = false;
        columns_ = std::move(columns);
        rows_ = rows;
        inserting_ = inserting;
        endResetModel();
    }
    // Emitted on both paths, so listeners learn the current row even when the shape did not
    // change.
    emit currentRowChanged(CurrentRow());
}

bool DataSetModel::canFetchMore(const QModelIndex& parent) const {
    db::Query* dataSet = DataSet();
    // No more rows are offered while a record is inserted, after a failed fetch, or once the
    // dataset reports every row fetched.
    return !parent.isValid() && dataSet && dataSet->Active() && !inserting_ && !fetchFailed_ &&
           !dataSet->AllRowsFetched();
}

void DataSetModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    db::Query* dataSet = DataSet();
    // A failed read is not retried by the view on its own (one box, not one per scroll step);
    // the dataset's next reopen or full read goes on.
    fetchFailed_ = !RunHandler([&] { dataSet->FetchMore(); });
    // The count is read even after a failure, so any rows it grew by still reach the view.
    const int rows = dataSet->RecordCount();
    // An unchanged or smaller count leaves the model as it is; a smaller count only shows up at
    // the next Reload.
    if (rows <= rows_) return;
    // Example: rows_ 50 and RecordCount 100 give beginInsertRows over rows 50 to 99.
    beginInsertRows({}, rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
}

db::Field* DataSetModel::FieldAt(int column) const {
    db::Query* dataSet = DataSet();
    if (!dataSet || !dataSet->Active() || column < 0 ||
        column >= static_cast<int>(columns_.size())) {
        return nullptr;
    }
    const int field = columns_[static_cast<std::size_t>(column)];
    // The stored index is checked against FieldCount again, because columns_ changes only in
    // Reload and the dataset may hold fewer fields by then.
    return field < dataSet->FieldCount() ? &dataSet->FieldAt(field) : nullptr;
}

QString DataSetModel::FieldNameAt(int column) const {
    db::Field* field = FieldAt(column);
    return field ? QString::fromStdString(field->FieldName()) : QString();
}

int DataSetModel::ColumnOf(const QString& fieldName) const {
    for (int c = 0; c < columnCount(); ++c) {
        // Linear, case-insensitive search over the visible columns only, so a hidden field gives
        // -1.
        if (FieldNameAt(c).compare(fieldName, Qt::CaseInsensitive) == 0) return c;
    }
    return -1;
}

int DataSetModel::CurrentRow() const {
    db::Query* dataSet = DataSet();
    if (!dataSet || !dataSet->Active()) return -1;
    // An inserted record is shown after all known rows, so its row is rows_, the extra row that
    // rowCount adds.
    if (inserting_) return rows_;
    const int recNo = dataSet->RecNo();
    // RecNo counts from 1, so RecNo 1 is model row 0; 0, or a record beyond the known rows, gives
    // -1.
    return recNo > 0 && recNo <= rows_ ? recNo - 1 : -1;
}

bool DataSetModel::isLiveRow(int row) const {
    db::Query* dataSet = DataSet();
    // Only the current row, in edit or insert state, reads the field itself, so unposted typing is
    // visible there.
    return dataSet && dataSet->State() != db::DataSetState::Browse && row == CurrentRow();
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return rows_ + (inserting_ ? 1 : 0);
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

db::Value DataSetModel::value(int row, int column) const {
    db::Field* field = FieldAt(column);
    if (!field) return {};
    // Views ask while painting, where no error may escape: the cell is shown empty and the
    // error reaches the user afterwards.
    try {
        if (isLiveRow(row)) return field->AsVariant();
        db::Query* dataSet = DataSet();
        // A row outside rows_ or beyond the dataset's current count shows empty instead of being
        // read.
        if (row < 0 || row >= rows_ || row >= dataSet->RecordCount()) return {};
        return dataSet->RowValue(row, field->Index());
    } catch (...) {
        reportLater(std::current_exception());
        return {};
    }
}

void DataSetModel::reportLater(std::exception_ptr error) const {
    if (errorPending_) return;  // one box for the errors of one painting
    errorPending_ = true;
    // The model is passed as the timer's context, so the queued call is dropped if the model is
    // destroyed first; a delay of 0 runs it once control returns to the event loop.
    QTimer::singleShot(0, const_cast<DataSetModel*>(this), [this, error] {
        RunHandler([&] { std::rethrow_exception(error); });
        // Cleared only after RunHandler has dealt with the error, so errors raised in the meantime
        // are not queued a second time.
        errorPending_ = false;
    });
}

QString DataSetModel::text(int row, int column) const {
    db::Field* field = FieldAt(column);
    if (!field) return {};
    const db::Value valor = value(row, column);
    // The stored value's text must equal an entry's value exactly, case included; with no matching
    // entry the cell falls through to ordinary formatting.
    if (const std::vector<ItemLista>* itens = PickList(column); itens && !valor.isNull()) {
        const QString guardado = QString::fromStdString(valor.toText());
        for (const ItemLista& item : *itens) {
            if (item.valor == guardado) return item.texto;
        }
    }
    return formatted(valor, *field);
}

void DataSetModel::SetPickList(const QString& fieldName, std::vector<ItemLista> itens) {
    // Keys are upper-cased here and in PickList, so field names match without regard to case; a
    // second call for the same field replaces its list.
    pickLists_[fieldName.toUpper()] = std::move(itens);
}

const std::vector<ItemLista>* DataSetModel::PickList(int column) const {
    // With no lists set, the column's name is not even looked up.
    if (pickLists_.empty()) return nullptr;
    const auto found = pickLists_.find(FieldNameAt(column).toUpper());
    return found == pickLists_.end() ? nullptr : &found->second;
}

bool DataSetModel::ticked(int row, int column) const {
    const db::Value valor = value(row, column);
    // Example: 2 or -1 show checked, while 0 and null show unchecked.
    return !valor.isNull() && valor.toDouble() != 0.0;
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (IsCheckField(index.column())) {
        // A check column answers only the check-state role, so no text appears beside the box.
        if (role != Qt::CheckStateRole) return {};
        return ticked(index.row(), index.column()) ? Qt::Checked : Qt::Unchecked;
    }
    // A pick-list cell's editor starts from the stored value, not the shown text.
    if (role == Qt::EditRole && PickList(index.column())) {
        const db::Value valor = value(index.row(), index.column());
        return valor.isNull() ? QString() : QString::fromStdString(valor.toText());
    }
    if (role == Qt::EditRole) {
        // Typing starts from the plain number, which reads back; the display format is
        // only for showing.
        const db::Field* field = FieldAt(index.column());
        if (field && !field->DisplayFormat().empty()) {
            return QString::fromStdString(
                db::fieldText(value(index.row(), index.column()), field->DataType()));
        }
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        // Numbers line up on their last digit.
        const db::Field* field = FieldAt(index.column());
        const db::DataType type = field ? field->DataType() : db::DataType::Unknown;
        const bool number = db::isIntegerType(type) || type == db::DataType::Float;
        // As an int, which the views read alike: a Qt::Alignment value would register its
        // type from whichever binary asks first, and the plug-in, once unloaded, would leave
        // Qt's type registry pointing into it.
        return QVariant(static_cast<int>(Qt::Alignment(number ? Qt::AlignRight : Qt::AlignLeft) |
                                         Qt::AlignVCenter));
    }
    return {};
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        db::Field* field = FieldAt(section);
        return field ? QString::fromStdString(field->DisplayLabel()) : QString();
    }
    // Every header is bold, whatever the field.
    if (role == Qt::FontRole) {
        QFont font;
        font.setBold(true);
        return font;
    }
    return {};
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    db::Field* field = FieldAt(index.column());
    db::Query* dataSet = DataSet();
    // An empty editable list lets every field take typing; otherwise only the names in it qualify,
    // compared without regard to case.
    const bool editavel = editable_.isEmpty() ||
                          (field && editable_.contains(QString::fromStdString(field->FieldName()),
                                                       Qt::CaseInsensitive));
    // All gates must allow editing: the model's read-only mark, the editable list, the field's own
    // ReadOnly, and the dataset's update options.
    if (!readOnly_ && editavel && field && !field->ReadOnly() && dataSet &&
        !dataSet->UpdateOptions().ReadOnly) {
        // A check box changes by its click, never through a text editor.
        result |= IsCheckField(index.column()) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    }
    return result;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const QString nome = FieldNameAt(index.column());
    // A check-box click arrives in the check-state role and goes through toggle; any other role
    // apart from edit is refused.
    if (role == Qt::CheckStateRole && (flags(index) & Qt::ItemIsUserCheckable)) {
        const bool escrito = toggle(index, value.toInt() == Qt::Checked);
        if (escrito) emit fieldEdited(nome);
        return escrito;
    }
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const bool escrito = RunHandler([&] {
        db::Query* dataSet = DataSet();
        // Moves the dataset to the clicked row before writing; the insert row (index rows_) keeps
        // the current record.
        if (index.row() != CurrentRow() && index.row() < rows_) {
            dataSet->SetRecNo(index.row() + 1);
        }
        db::Field* field = FieldAt(index.column());
        // A browsing row is put into edit; a row already in edit or insert keeps its state, and
        // nothing is posted here.
        if (dataSet->State() == db::DataSetState::Browse) dataSet->Edit();
        field->SetAsString(value.toString().toStdString());
    });
    // fieldEdited is emitted only once the field has taken the value without throwing.
    if (escrito) emit fieldEdited(nome);
    return escrito;
}

bool DataSetModel::toggle(const QModelIndex& index, bool ticked) {
    return RunHandler([&] {
        db::Query* dataSet = DataSet();
        if (index.row() != CurrentRow() && index.row() < rows_) {
            dataSet->SetRecNo(index.row() + 1);
        }
        db::Field* field = FieldAt(index.column());
        // A row already being edited or inserted takes the value as typing would.
        if (dataSet->State() != db::DataSetState::Browse) {
            // In edit or insert state the value is only set, and posting is left to whoever owns
            // that edit.
            field->SetAsInteger(ticked ? 1 : 0);
            return;
        }
        dataSet->Edit();
        try {
            field->SetAsInteger(ticked ? 1 : 0);
            dataSet->Post();
        } catch (...) {
            // Cancels only while the row is still in edit, after the set or post failed, and then
            // rethrows the original error for RunHandler to report.
            if (dataSet->State() == db::DataSetState::Edit) dataSet->Cancel();
            throw;
        }
    });
}

}  // namespace korva::framework
