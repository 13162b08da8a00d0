/*
 * Lists and adds the workstations allowed for one expedition kind of the record's company, over a
 * single list query shared by both kinds. The constructor sets the kind's filter parameters on
 * that query. The lookup text offers only company workstations that have no row of that kind. The
 * add handler inserts and posts the chosen workstation with its kind's flags, then reopens the
 * list.
 */
#include "parametros/pages/comercial_logistica/parametros_venda_detalhe_estacoes_trabalho_expedicao.h"

#include "db/field.h"
#include "framework/lookup/pesquisa_global.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// One list query for both kinds: a filter flag and the wanted flag value per kind.
const GradeCompanheira kEstacoes = {
    .query = "Q_EstacoesTrabalho",
    .sql =
        "SELECT /*PRG#4512*/ PE.ID_PARAMETRO_ESTACAO_EXPEDICAO, PE.ID_PARAMETRO_BALANCA, "
        "PE.CODIGO_EMPRESA, PE.PERMITE_CAIXARIA, PE.PERMITE_CARNE_COM_OSSO, P.ESTACAO, "
        "P.NOME_ALIAS FROM KORVA_VEN.PARAMETROS_ESTACAO_EXPEDICAO PE, "
        "KORVA_PCP.PARAMETRO_BALANCA P WHERE P.ID_PARAMETRO_BALANCA = PE.ID_PARAMETRO_BALANCA "
        "AND PE.CODIGO_EMPRESA = :CODIGO_EMPRESA AND (:FILTRA_CAIXARIA = 0 OR "
        "PE.PERMITE_CAIXARIA = :PERMITE_CAIXARIA) AND (:FILTRA_CARNE_OSSO = 0 OR "
        "PE.PERMITE_CARNE_COM_OSSO = :PERMITE_CARNE_COM_OSSO) ORDER BY P.ESTACAO",
    .tabela = "KORVA_VEN.PARAMETROS_ESTACAO_EXPEDICAO",
    .colunaId = "ID_PARAMETRO_ESTACAO_EXPEDICAO",
    .sequencia = "KORVA_VEN.SQ_PARAMETRO_ESTACAO_EXPEDICAO",
    .parametroEmpresa = "CODIGO_EMPRESA",
    .colunasDescricao = {"ESTACAO", "NOME_ALIAS"},
    .colunas = {{"ESTACAO", "Nome Computador"}, {"NOME_ALIAS", "Estação de Trabalho"}},
    .aplicacao = AplicacaoGrade::Imediata,
};

// True only for Caixaria. Any other kind gets the bone-in meat title, filter, lookup and flags.
bool caixaria(TipoEstacaoExpedicao tipo) {
    return tipo == TipoEstacaoExpedicao::Caixaria;
}

}  // namespace

TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::
    TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao(RegistroDetalhe& registro,
                                                       TipoEstacaoExpedicao tipo, QWidget* parent)
    : DialogoListaCompanheira(kEstacoes, registro, parent), tipo_(tipo) {
    setObjectName(QStringLiteral("TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao"));
    setWindowTitle(caixaria(tipo)
                       ? QStringLiteral("Estações de Trabalho Permitidas - Caixaria")
                       : QStringLiteral("Estações de Trabalho Permitidas - Carne com Osso"));
    // Each kind turns its own filter on and the other off. For Caixaria, FILTRA_CAIXARIA is 1 and
    // FILTRA_CARNE_OSSO is 0, so the WHERE keeps rows with PERMITE_CAIXARIA = 1 and ignores the
    // bone-in flag. Both wanted values stay 1, and the value of the filter that is off goes
    // unused.
    db::Query& query = Lista->Query;
    query.ParamByName("FILTRA_CAIXARIA").SetValue(db::Value(caixaria(tipo) ? 1 : 0));
    query.ParamByName("PERMITE_CAIXARIA").SetValue(db::Value(1));
    query.ParamByName("FILTRA_CARNE_OSSO").SetValue(db::Value(caixaria(tipo) ? 0 : 1));
    query.ParamByName("PERMITE_CARNE_COM_OSSO").SetValue(db::Value(1));
}

// The company code is spliced into the text. A workstation is hidden only when it already has a
// row with this kind's flag set, so one that has only a row of the other kind is still offered.
std::string TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::TextoPesquisaEstacoes() const {
    return std::string(
               " select p.estacao \"Nome Computador\"        ,p.nome_alias \"Estação de "
               "Trabalho\"        ,p.id_parametro_balanca \"Id\"           from "
               "korva_pcp.parametro_balanca p          where p.codigo_empresa = ") +
           registro_.CodigoEmpresaTexto() +
           " and not exists (select 1 from korva_ven.parametros_estacao_expedicao pe where "
           "pe.id_parametro_balanca = p.id_parametro_balanca" +
           (caixaria(tipo_) ? " and pe.permite_caixaria = 1 )"
                            : " and pe.permite_carne_com_osso = 1 )") +
           " order by p.nome_alias ";
}

void TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::btnIncluiClick() {
    const db::Value estacao =
        registro_.Pesquisa().Open(TextoPesquisaEstacoes(), 3, 2, 1, framework::pgWordSearch);
    // A null value means the lookup closed without a choice, and nothing is inserted.
    if (estacao.isNull()) return;
    db::Query& query = Lista->Query;
    // Opened here so Insert has a dataset to append to when the list was never opened.
    if (!query.Active()) query.Open();
    query.Insert();
    try {
        query.FieldByName("ID_PARAMETRO_BALANCA").SetAsVariant(estacao);
        query.FieldByName("PERMITE_CAIXARIA").SetAsInteger(caixaria(tipo_) ? 1 : 0);
        query.FieldByName("PERMITE_CARNE_COM_OSSO").SetAsInteger(caixaria(tipo_) ? 0 : 1);
        query.Post();
    } catch (...) {
        // On any failure an insert that is still pending is cancelled, so the list is not left in
        // insert state, and the error is passed on to the caller.
        if (query.State() == db::DataSetState::Insert) query.Cancel();
        throw;
    }
    // Reopened so the new row shows with its joined ESTACAO and NOME_ALIAS, in the list's ESTACAO
    // order.
    Lista->Reabre();
}

}  // namespace korva::parametros
