#pragma once

#include <QAbstractTableModel>
#include <QSet>
#include <QStringList>
#include <exception>
#include <map>
#include <vector>

#include "db/data_source.h"
#include "framework/controls/row_snapshot.h"

namespace korva::db {
class Field;
class Query;
}  // namespace korva::db

namespace korva::framework {

// One entry of a column's fixed list: the stored value and the text shown for it.
struct ItemLista {
    QString valor;
    QString texto;
};

// The rows of a dataset as a table model, following its data source: one column per field
// not hidden, the record being edited shown live, a record being inserted shown last. The
// values are read from the dataset's rows as the view asks for them (nothing is copied), and
// a dataset that reads its rows on demand is asked for more as the view scrolls to its end.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit DataSetModel(QObject* parent = nullptr);

    void SetDataSource(db::DataSource* source);
    db::DataSource* DataSource() const { return source_; }
    db::Query* DataSet() const;

    // Fields never shown (compared without regard to case).
    void SetHiddenFields(const QStringList& names);
    void SetReadOnly(bool on) { readOnly_ = on; }
    // When set, only these fields take typing (compared without regard to case).
    void SetEditableFields(const QStringList& names) { editable_ = names; }
    // Flag fields shown as check boxes: ticked when the value is neither null nor 0. A click
    // stores 1 or 0; on a browsing row it also posts the row at once (a check box has no
    // half-typed state), and a post the dataset's rules refuse leaves the row as it was.
    void SetCheckFields(const QStringList& names);
    bool IsCheckField(int column) const;
    bool ReadOnly() const { return readOnly_; }
    // A field chosen from a fixed list: the cell shows the entry's text and is edited by
    // choosing an entry (the grid's editor), which writes its value.
    void SetPickList(const QString& fieldName, std::vector<ItemLista> itens);
    // The fixed list of the field at `column`; null for a field without one.
    const std::vector<ItemLista>* PickList(int column) const;

    db::Field* FieldAt(int column) const;
    QString FieldNameAt(int column) const;
    int ColumnOf(const QString& fieldName) const;
    // The model row of the dataset's current record; -1 when there is none.
    int CurrentRow() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Reads the rows again (the data source calls it; tests and owners may too).
    void Reload();

  signals:
    void currentRowChanged(int row);
    // A value typed, checked or chosen in a cell reached its field (after the field's own
    // rules): the owner's rule for that cell (post the row, check the value) runs on it.
    void fieldEdited(const QString& fieldName);

  private:
    std::vector<int> visibleFields() const;
    QString text(int row, int column) const;
    db::Value value(int row, int column) const;
    bool isLiveRow(int row) const;
    bool ticked(int row, int column) const;
    bool toggle(const QModelIndex& index, bool ticked);
    // Shows a reading error once the view is done painting.
    void reportLater(std::exception_ptr error) const;

    db::DataSource* source_ = nullptr;
    db::DataSource::Subscription subscription_;
    // Case-folded: a record of hundreds of columns, most hidden, is filtered at each reload.
    QSet<QString> hidden_;
    QStringList editable_;
    QStringList check_;
    std::map<QString, std::vector<ItemLista>> pickLists_;  // by upper-case field name
    bool readOnly_ = false;
    std::vector<int> columns_;  // field index per model column
    int rows_ = 0;              // the dataset's rows the view knows of
    bool inserting_ = false;
    mutable bool errorPending_ = false;  // a reading error waits to be shown
    bool fetchFailed_ = false;           // the last fetchMore failed
};

}  // namespace korva::framework
