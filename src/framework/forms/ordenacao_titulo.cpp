/*
 * Sorting by column title for a plain data grid. The grid's titleClicked signal runs
 * OrdenaPeloTitulo through RunHandler, which rewrites the ordering section of the grid's query SQL
 * and opens the query again.
 */
#include "framework/forms/ordenacao_titulo.h"

#include "db/query.h"
#include "framework/controls/db_grid.h"
#include "framework/handler_guard.h"
#include "framework/sql_lines.h"
#include "framework/wait_cursor.h"

namespace korva::framework {

void OrdenaPeloTitulo(DBGrid& grid, int column) {
    db::Query* query = grid.DataSet();
    const QString field = grid.FieldNameAt(column);
    if (!query || field.isEmpty()) return;
    const db::DataSetState state = query->State();
    if (state == db::DataSetState::Edit || state == db::DataSetState::Insert ||
        (query->CachedUpdates() && query->UpdatesPending())) {
        return;
    }
    WaitCursor wait;
    TrocaOrdenacaoGrade(query->SQL(), field.toStdString());
    query->Open();
}

void LigaOrdenacaoPeloTitulo(DBGrid& grid) {
    // The grid is also the context object, so the connection ends when the grid is destroyed, and
    // the captured reference never outlives it.
    QObject::connect(&grid, &DBGrid::titleClicked, &grid, [&grid](int column) {
        RunHandler([&grid, column] { OrdenaPeloTitulo(grid, column); });
    });
}

}  // namespace korva::framework
