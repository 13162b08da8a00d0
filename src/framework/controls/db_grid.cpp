/*
 * A table view over a DataSetModel whose current cell follows the dataset's current record, and
 * the other way round. Moves that come from the dataset go through followDataSet, which sets
 * following_ so that currentChanged does not send the same move back to the dataset. Moves made by
 * the user reach the dataset through currentChanged and SetRecNo. column_ remembers the cursor's
 * column across record changes. Pick-list columns are edited through the EditorLista delegate. The
 * text filter is kept in filtro_ and applied again whenever the model resets or gains rows.
 */
#include "framework/controls/db_grid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include "db/query.h"
#include "framework/handler_guard.h"

namespace korva::framework {

namespace {

// Cells of a field with a fixed list are edited with a drop-down of its entries; choosing
// an entry writes it at once. Other cells keep the standard editor.
class EditorLista : public QStyledItemDelegate {
  public:
    // The grid hands in its own member model and is the delegate's parent, so the referenced model
    // lives as long as the delegate does.
    EditorLista(DataSetModel& model, QObject* parent)
        : QStyledItemDelegate(parent), model_(model) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // A null list means the column has no fixed entries, so the standard editor is used.
        const std::vector<ItemLista>* itens = model_.PickList(index.column());
        if (!itens) return QStyledItemDelegate::createEditor(parent, option, index);
        auto* combo = new QComboBox(parent);
        // Each entry's value is stored as the item's data; only its text is shown.
        for (const ItemLista& item : *itens) combo->addItem(item.texto, item.valor);
        // Committing and closing on a choice writes the value at once, without waiting for the
        // user to leave the cell.
        connect(combo, &QComboBox::activated, this, [this, combo] {
            // commitData and closeEditor are signals, and signals cannot be emitted through the
            // const this of a const method.
            auto* self = const_cast<EditorLista*>(this);
            emit self->commitData(combo);
            emit self->closeEditor(combo);
        });
        return combo;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* combo = qobject_cast<QComboBox*>(editor);
        if (!combo || !model_.PickList(index.column())) {
            QStyledItemDelegate::setEditorData(editor, index);
            return;
        }
        // findData gives -1 when the field's value is not among the entries, which leaves the
        // drop-down with nothing selected.
        combo->setCurrentIndex(combo->findData(index.data(Qt::EditRole)));
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        auto* combo = qobject_cast<QComboBox*>(editor);
        if (!combo || !model_.PickList(index.column())) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        // With no entry selected nothing is written, so the field keeps its value.
        if (combo->currentIndex() < 0) return;
        model->setData(index, combo->currentData(), Qt::EditRole);
    }

  private:
    DataSetModel& model_;
};

}  // namespace

DBGrid::DBGrid(QWidget* parent) : QTableView(parent) {
    setModel(&model_);
    // Parented to the grid, so the delegate is deleted along with it.
    setItemDelegate(new EditorLista(model_, this));
    connect(&model_, &DataSetModel::fieldEdited, this, &DBGrid::fieldEdited);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing alone open the cell's editor.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { emit titleClicked(column); });
    // Record moves in the dataset arrive here and move the cursor without writing anything back.
    connect(&model_, &DataSetModel::currentRowChanged, this, &DBGrid::followDataSet);
    // Rows read again or read later follow the user's filter.
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
        if (!filtro_.isEmpty()) aplicaFiltro();
    });
    connect(&model_, &QAbstractItemModel::rowsInserted, this, [this] {
        if (!filtro_.isEmpty()) aplicaFiltro();
    });
}

void DBGrid::SetReadOnly(bool on) {
    model_.SetReadOnly(on);
    // The editable trigger set must match the one the constructor sets.
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
}

void DBGrid::ConfirmaEdicao() {
    // Without an open cell editor there is no typed value to hand over.
    if (state() != QAbstractItemView::EditingState) return;
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) return;
    // The value is committed before the editor closes, while the editor still exists.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

int DBGrid::SelectedIndex() const {
    if (model_.columnCount() == 0) return -1;
    const QModelIndex current = currentIndex();
    // With no current cell, the remembered column is used, limited to the last column: column_ 5
    // over 3 columns gives 2.
    return current.isValid() ? current.column() : std::min(column_, model_.columnCount() - 1);
}

void DBGrid::SetSelectedIndex(int column) {
    if (column < 0 || column >= model_.columnCount()) return;
    // column_ is kept even when there is no current row, so the next followDataSet lands in this
    // column.
    column_ = column;
    const int row = model_.CurrentRow();
    if (row >= 0) {
        following_ = true;
        setCurrentIndex(model_.index(row, column));
        following_ = false;
    }
}

void DBGrid::followDataSet(int row) {
    if (row < 0 || model_.columnCount() == 0) return;
    // The column is clamped to the model's range: column_ 7 over 4 columns lands in column 3.
    const int column = std::clamp(column_, 0, model_.columnCount() - 1);
    // Already on that cell: nothing to do, which avoids a needless currentChanged.
    if (currentIndex().row() == row && currentIndex().column() == column) return;
    following_ = true;
    setCurrentIndex(model_.index(row, column));
    following_ = false;
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (!current.isValid()) return;
    // The column is recorded before the following_ check, so moves that come from the dataset also
    // update it.
    column_ = current.column();
    if (following_) return;
    db::Query* dataSet = DataSet();
    if (!dataSet || !dataSet->Active() || current.row() == model_.CurrentRow()) return;
    // A row beyond the dataset's record count has no record to move to.
    if (current.row() >= dataSet->RecordCount()) return;
    // SetRecNo counts from 1, so model row 0 is record 1.
    const bool moved = RunHandler([&] { dataSet->SetRecNo(current.row() + 1); });
    // When the move does not complete, the cursor goes back to the dataset's own current record.
    if (!moved) followDataSet(model_.CurrentRow());
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    // rowChosen is emitted only when the double click lands on a cell, not on empty space.
    if (indexAt(event->position().toPoint()).isValid()) emit rowChosen();
}

void DBGrid::Filtra(const QString& texto) {
    // The text is trimmed, so "  abc " filters by "abc" and a text of only blanks shows every row.
    filtro_ = texto.trimmed();
    // Every row is read, so that the filter decides on all of them.
    while (model_.canFetchMore({})) model_.fetchMore({});
    aplicaFiltro();
}

void DBGrid::aplicaFiltro() {
    const int linhas = model_.rowCount();
    const int colunas = model_.columnCount();
    for (int linha = 0; linha < linhas; ++linha) {
        bool mostra = filtro_.isEmpty();
        // A row is shown as soon as one visible column matches. Hidden columns are skipped, so
        // values the user cannot see never keep a row on screen.
        for (int coluna = 0; coluna < colunas && !mostra; ++coluna) {
            if (isColumnHidden(coluna)) continue;
            mostra = model_.index(linha, coluna)
                         .data(Qt::DisplayRole)
                         .toString()
                         .contains(filtro_, Qt::CaseInsensitive);
        }
        setRowHidden(linha, !mostra);
    }
}

std::vector<int> DBGrid::LinhasExibidas() const {
    std::vector<int> linhas;
    for (int visual = 0; visual < model_.rowCount(); ++visual) {
        // Each visual position is mapped to its model row, so the result follows the header's
        // display order.
        const int linha = verticalHeader()->logicalIndex(visual);
        if (!isRowHidden(linha)) linhas.push_back(linha);
    }
    return linhas;
}

}  // namespace korva::framework
