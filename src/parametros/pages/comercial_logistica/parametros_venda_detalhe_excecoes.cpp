/*
 * Keeps the per-company list of products exempt from weight confirmation on rail expedition, over
 * one list query joined to the product table. Adding opens the list if needed and starts an
 * insert. It then asks the lookup for a product of classification CCO not yet listed for the
 * company. The chosen code is turned into the product sequence, the row is posted, and the list is
 * reopened.
 */
#include "parametros/pages/comercial_logistica/parametros_venda_detalhe_excecoes.h"

#include "db/field.h"
#include "framework/lookup/pesquisa_global.h"
#include "module/routines.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

const GradeCompanheira kExcecoes = {
    .query = "Q_Excecoes",
    .sql =
        "SELECT /*PRG#4512*/ T.ID_PARAMETRO_EXPEDICAO_TENDAL, T.CODIGO_EMPRESA, "
        "T.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO FROM "
        "KORVA_VEN.PARAMETRO_EXPEDICAO_TENDAL T, KORVA_VEN.PRODUTO P WHERE "
        "P.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO AND T.CODIGO_EMPRESA = "
        ":CODIGO_EMPRESA ORDER BY P.CODIGO_PRODUTO",
    .tabela = "KORVA_VEN.PARAMETRO_EXPEDICAO_TENDAL",
    .colunaId = "ID_PARAMETRO_EXPEDICAO_TENDAL",
    .sequencia = "KORVA_VEN.SQ_PARAMETRO_EXPEDICAO_TENDAL",
    .parametroEmpresa = "CODIGO_EMPRESA",
    .colunasDescricao = {"CODIGO_PRODUTO", "DESCRICAO"},
    .colunas = {{"CODIGO_PRODUTO", "Produto"}, {"DESCRICAO", "Descrição"}},
    .aplicacao = AplicacaoGrade::Imediata,
};

}  // namespace

TF_ParametrosVendaDetalheExcecoes::TF_ParametrosVendaDetalheExcecoes(RegistroDetalhe& registro,
                                                                     QWidget* parent)
    : DialogoListaCompanheira(kExcecoes, registro, parent) {
    setObjectName(QStringLiteral("TF_ParametrosVendaDetalheExcecoes"));
    setWindowTitle(QStringLiteral("Confirmação de Peso na Expedição de Tendal - Exceções"));
}

std::string TF_ParametrosVendaDetalheExcecoes::TextoPesquisaProdutos() const {
    // The lookup returns CODIGO_PRODUTO. Products already listed for this company are left out, so
    // the same product is never offered twice for it.
    return "SELECT /*PRG#4512*/ P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\" FROM "
           "KORVA_VEN.PRODUTO P WHERE P.TIPO_CLASSIFICACAO = 'CCO' AND NOT EXISTS (SELECT 1 FROM "
           "KORVA_VEN.PARAMETRO_EXPEDICAO_TENDAL T WHERE T.SEQUENCIAL_PRODUTO = "
           "P.SEQUENCIAL_PRODUTO AND T.CODIGO_EMPRESA = " +
           registro_.CodigoEmpresaTexto() + ") ORDER BY P.DESCRICAO";
}

void TF_ParametrosVendaDetalheExcecoes::btnIncluiClick() {
    db::Query& query = Lista->Query;
    if (!query.Active()) query.Open();
    // The insert starts before the lookup here, so a lookup closed without a choice must cancel
    // the insert before returning.
    query.Insert();
    try {
        const db::Value codigo =
            registro_.Pesquisa().Open(TextoPesquisaProdutos(), 1, 2, 1, framework::pgWordSearch);
        if (codigo.isNull()) {
            query.Cancel();
            return;
        }
        // The lookup gives a product code, but the row stores the product sequence, which is read
        // by code and converted from text with std::stod. When no product has that code, the field
        // is written as null.
        const auto sequencial = module::RetornaCampo("KORVA_VEN.PRODUTO", "SEQUENCIAL_PRODUTO",
                                                     "CODIGO_PRODUTO", codigo);
        query.FieldByName("SEQUENCIAL_PRODUTO")
            .SetAsVariant(sequencial ? db::Value(std::stod(*sequencial)) : db::Value{});
        query.Post();
    } catch (...) {
        // Any failure cancels an insert still pending, so the list leaves insert state, and the
        // error goes on to the caller; the list is then not reopened.
        if (query.State() == db::DataSetState::Insert) query.Cancel();
        throw;
    }
    Lista->Reabre();
}

}  // namespace korva::parametros
