/*
 * Two helpers for the list screen: a one-shot check of the ERP's billing setting, and the setup of
 * the note query, whose company parameter follows MainTable's current row each time the query
 * opens.
 */
#include "parametros/registro/record_queries.h"

#include "db/query.h"

namespace korva::parametros {

bool Fn_CalculoFaturamentoMetodoM(db::Connection& connection) {
    db::Query query(&connection);
    query.SetSQLText(
        "select calculo_faturamento\n"
        "from korva.config_korva t\n"
        "where calculo_faturamento = 'METODO_M'");
    query.Open();
    // Any row of the configuration table holding that value makes this true; an empty table gives
    // false.
    return !query.IsEmpty();
}

void configureObservacaoBloqueioDevolucao(db::Query& query, db::Query& mainTable) {
    query.SetName("Q_ObservacaoBloqueioDevolucao");
    query.SetSQLText(
        "SELECT P.CODIGO_EMPRESA, P.ID_SETOR_INDUSTRIA, P.ID_MOTIVO_BLOQUEIO, P.OBSERVACAO\n"
        "FROM KORVA_VEN.PARAMETROS P\n"
        "WHERE\n"
        "P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    query.ParamByName("CODIGO_EMPRESA").SetDataType(db::DataType::Float);
    query.UpdateOptions().UpdateTableName = "korva_ven.parametros";
    query.UpdateOptions().KeyFields = "CODIGO_EMPRESA";
    query.BeforeOpen = [&mainTable](db::Query& q) {
        auto& param = q.ParamByName("CODIGO_EMPRESA");
        const db::Field* company =
            mainTable.Active() ? mainTable.FindField("CODIGO_EMPRESA") : nullptr;
        if (company && !company->IsNull()) {
            param.SetAsFloat(company->AsFloat());
        } else {
            // With MainTable closed or its company null, the parameter is null, so the equality
            // matches no row and the query opens empty.
            param.Clear();
        }
    };
}

}  // namespace korva::parametros
