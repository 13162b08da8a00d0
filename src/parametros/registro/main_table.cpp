/*
 * Configures the parameters query MainTable and defines its after-open, after-insert and
 * after-post handlers. configureMainTable sets the short list text, the deferred description text,
 * cached updates and the key. wireMainTable calls it and binds the handlers, each holding its own
 * copy of the hooks. After a post, the DANFE text is written by its own block first, then the
 * cached row is applied, and only then is its change log stored.
 */
#include "parametros/registro/main_table.h"

#include <string_view>

#include "db/connection.h"
#include "db/params.h"
#include "db/query.h"
#include "framework/column_flags.h"
#include "parametros/registro/main_query_sql.h"
#include "parametros/registro/new_record_defaults.h"
#include "parametros/registro/record_columns.h"
#include "parametros/registro/registro_log.h"

namespace korva::parametros {

namespace {

constexpr std::string_view kUpdateTable = "korva_ven.parametros";
constexpr std::string_view kKey = "CODIGO_EMPRESA";

struct DisplayFormat {
    std::string_view column;
    std::string_view format;
};

// Shown rounded; the stored values keep their precision.
constexpr DisplayFormat kDisplayFormats[] = {
    {"PERCENTUAL_LIMITE_TROCA", "##0.00"},
    {"RETENCAO_ICMS_FRETE_ALIQUOTA", "##0.00"},
    {"TEMPERATURA_MINIMA", "##0.00"},
    {"TEMPERATURA_MAXIMA", "##0.00"},
    {"VALOR_MINIMO_BOLETO", "R$###,###,##0.00"},
    {"TAXA_ADICIONAL", "R$###,###,##0.00"},
    {"VALOR_PAUTA_FIS", ",0.00"},
    {"PESO_MINIMO_BALANCAO", "###,###,##0"},
    {"PESO_MAXIMO_BALANCAO", "###,###,##0"},
    {"TARA_MINIMA_BALANCAO", "###,###,##0"},
    {"TARA_MAXIMA_BALANCAO", "###,###,##0"},
    {"PESO_MEDIO_GANCHO", "###,###,##0.000"},
    {"PESO_MEDIO_PALLET", "###,###,##0.000"},
    {"LIMITE_QUEBRA_PESO", "###,###,##0.000"},
};

// Used when the connection has no open transaction, so the block's own commit makes the DANFE text
// stick at once.
constexpr const char* kDanfeBlock =
    "begin\n"
    "UPDATE KORVA_VEN.PARAMETROS SET DADOS_ADICIONAIS_DANFE = :DADOS_ADICIONAIS_DANFE WHERE "
    "CODIGO_EMPRESA = :CODIGO_EMPRESA;\n"
    "commit;\n"
    "end;";
// Inside a save the text joins its transaction: a commit here would store the jobs and the
// other companies' rows the validation changed before the record itself is written.
constexpr const char* kDanfeBlockNaTransacao =
    "begin\n"
    "UPDATE KORVA_VEN.PARAMETROS SET DADOS_ADICIONAIS_DANFE = :DADOS_ADICIONAIS_DANFE WHERE "
    "CODIGO_EMPRESA = :CODIGO_EMPRESA;\n"
    "end;";

// The detail screen's memo wins when the hook exists and yields text. Otherwise the record's
// stored column is written back unchanged.
std::string danfeTextOf(db::Query& mainTable, const MainTableHooks& hooks) {
    if (hooks.danfeText) {
        if (auto text = hooks.danfeText()) return *text;
    }
    return mainTable.FieldByName("DADOS_ADICIONAIS_DANFE").AsString();
}

}  // namespace

void configureMainTable(db::Query& mainTable) {
    mainTable.SetName("MainTable");
    // The list shows two columns: a row's descriptions are read when the row is used.
    mainTable.SetSQLText(listQuerySql());
    // The deferred text is the per-company description select, whose CODIGO_EMPRESA parameter is
    // the row's key.
    mainTable.SetDeferredColumnsSQL(descriptionsQuerySql());
    mainTable.SetCachedUpdates(true);
    auto& options = mainTable.UpdateOptions();
    options.UpdateTableName = std::string(kUpdateTable);
    options.KeyFields = std::string(kKey);
    options.CheckRequired = false;
}

void mainTableAfterOpen(db::Query& mainTable, const MainTableHooks& hooks) {
    if (hooks.buttonRefresh) hooks.buttonRefresh();
    framework::SetFlagKey(mainTable, {std::string(kKey)});
    // The description names are computed once and reused on every open.
    static const std::vector<std::string> descriptions = descriptionColumnNames();
    framework::SetFlagField(mainTable, descriptions, framework::kSemFlags);
    for (const auto& entry : kDisplayFormats) {
        // FindField returns null for a formatted column the open text does not deliver, so that
        // column is skipped rather than raising.
        if (db::Field* field = mainTable.FindField(entry.column)) {
            field->SetDisplayFormat(std::string(entry.format));
        }
    }
}

void mainTableAfterPost(db::Query& mainTable, const MainTableHooks& hooks) {
    const std::string danfe = danfeTextOf(mainTable, hooks);
    // The changes as they stand before anything is written; logged once the record is.
    const std::vector<AlteracaoColuna> alteracoes = AlteracoesDoRegistro(mainTable, danfe);
    db::Params params;
    params.Add("DADOS_ADICIONAIS_DANFE").SetAsString(danfe);
    // The key is read from the row and bound under the same name the block's WHERE uses.
    params.Add("CODIGO_EMPRESA").SetAsFloat(mainTable.FieldByName("CODIGO_EMPRESA").AsFloat());
    db::Connection& connection = *mainTable.GetConnection();
    // The block is chosen by the connection's state at the moment of the post, so the same handler
    // serves both a save and a post on its own.
    connection.ExecSQL(connection.InTransaction() ? kDanfeBlockNaTransacao : kDanfeBlock, params);

    if (hooks.buttonRefresh) hooks.buttonRefresh();
    // If ApplyUpdates raises, the change log below is not written, so nothing is logged for a row
    // that was not stored.
    mainTable.ApplyUpdates();
    GravaLogAlteracoes(mainTable, alteracoes);
}

void wireMainTable(db::Query& mainTable, MainTableHooks hooks) {
    configureMainTable(mainTable);
    // Each handler holds a copy of the hooks, so the caller's MainTableHooks need not outlive the
    // wiring.
    mainTable.AfterOpen = [hooks](db::Query& q) { mainTableAfterOpen(q, hooks); };
    mainTable.AfterInsert = [](db::Query& q) { applyNewRecordDefaults(q); };
    mainTable.AfterPost = [hooks](db::Query& q) { mainTableAfterPost(q, hooks); };
}

}  // namespace korva::parametros
