#pragma once

#include <QTableView>
#include <vector>

#include "framework/controls/data_set_model.h"

namespace korva::framework {

// The plain data grid: a table over a dataset whose current row is the dataset's current
// record (moving one moves the other). A click on a column title signals titleClicked.
class DBGrid : public QTableView {
    Q_OBJECT
  public:
    explicit DBGrid(QWidget* parent = nullptr);

    void SetDataSource(db::DataSource* source) { model_.SetDataSource(source); }
    db::DataSource* DataSource() const { return model_.DataSource(); }
    db::Query* DataSet() const { return model_.DataSet(); }
    DataSetModel& Model() { return model_; }
    const DataSetModel& Model() const { return model_; }

    void SetReadOnly(bool on);
    bool ReadOnly() const { return model_.ReadOnly(); }
    void SetHiddenFields(const QStringList& names) { model_.SetHiddenFields(names); }
    // Only these fields take typing; empty: every field that is not read-only.
    void SetEditableFields(const QStringList& names) { model_.SetEditableFields(names); }
    // Flag fields shown and toggled as check boxes (see DataSetModel::SetCheckFields).
    void SetCheckFields(const QStringList& names) { model_.SetCheckFields(names); }
    // A field chosen from a fixed list, edited with a drop-down of the entries' texts.
    void SetPickList(const QString& fieldName, std::vector<ItemLista> itens) {
        model_.SetPickList(fieldName, std::move(itens));
    }

    // Hands the value of a cell being typed to its field and closes the cell's editor (a
    // menu key such as Enter acts on the row only after the typed value reached it).
    void ConfirmaEdicao();

    // The user's filter: only the rows with a cell whose text contains `texto` (case
    // ignored) are shown; an empty text shows every row. Rows read later follow it too.
    void Filtra(const QString& texto);
    QString Filtro() const { return filtro_; }
    // The rows the grid shows, in display order (model rows, from 0).
    std::vector<int> LinhasExibidas() const;

    // The column the cursor is in; -1 without columns.
    int SelectedIndex() const;
    void SetSelectedIndex(int column);
    QString FieldNameAt(int column) const { return model_.FieldNameAt(column); }

  signals:
    void titleClicked(int column);
    // Double click or Enter on a row.
    void rowChosen();
    // A value typed, checked or chosen in a cell reached its field.
    void fieldEdited(const QString& fieldName);

  protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void followDataSet(int row);
    void aplicaFiltro();

    DataSetModel model_;
    int column_ = 0;
    bool following_ = false;
    QString filtro_;
};

}  // namespace korva::framework
