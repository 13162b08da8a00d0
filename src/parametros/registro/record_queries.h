#pragma once

// The list screen's small queries beside MainTable.

namespace korva::db {
class Connection;
class Query;
}  // namespace korva::db

namespace korva::parametros {

// True when the ERP bills by method M (KORVA.CONFIG_KORVA.CALCULO_FATURAMENTO = 'METODO_M').
bool Fn_CalculoFaturamentoMetodoM(db::Connection& connection);

// Q_ObservacaoBloqueioDevolucao: the returns-blocking note of the current company, written
// at once (no change cache). Its before-open rule takes the company from MainTable's
// current row, as a floating-point number.
void configureObservacaoBloqueioDevolucao(db::Query& query, db::Query& mainTable);

}  // namespace korva::parametros
