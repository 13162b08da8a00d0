#pragma once

// The base form's title sort: a click on a column title of a plain data grid orders the
// grid's query by that column. The query's SQL text ends with an ordering section (the line
// "/* Clausula ORDER BY */" and its ORDER BY line), which each click replaces.

namespace korva::framework {

class DBGrid;

// Orders the grid's query by the field of `column` and reads it again. Nothing happens for a
// column without a field, and while the query holds changes not yet written: reading it again
// would lose them.
void OrdenaPeloTitulo(DBGrid& grid, int column);

// The grid's title clicks run OrdenaPeloTitulo; an error reaches the user as a box.
void LigaOrdenacaoPeloTitulo(DBGrid& grid);

}  // namespace korva::framework
