/*
 * Holds the fixed list of companion tables and looks them up by name. kTabelas is a static vector
 * of descriptors whose string_view fields point at literals, so the span from TabelasCompanheiras
 * and the pointer from TabelaCompanheiraDeNome stay valid for the whole run. Fields an entry
 * leaves out take the header's defaults: company column CODIGO_EMPRESA, and no id, sequence,
 * references, leading columns or hour columns.
 */
#include "parametros/ferramentas/tabelas_companheiras.h"

#include <QString>

namespace korva::parametros {

namespace {

// Entries are grouped by the page that edits them, and callers see them in this order. Each inner
// set of chavesUnicas is one key, checked on its own. For fornecedores por UF, the UF and the
// supplier code are each unique. For the delivery-week table, only the triple of day, region and
// line is. Only the delivery-week and expedition-station tables carry references.
// PARAMETROS_USUARIO_COBRANCA has no id column or sequence.
const std::vector<TabelaCompanheira> kTabelas = {
    {.tabela = "KORVA_VEN.PERMISSAO_REMOVER_PEDIDO_ROM",
     .legenda = "Usuários que removem pedido do romaneio",
     .pagina = "Parâmetros Gerais",
     .colunaId = "ID_PERMISSAO_REMOV_PEDIDO_ROM",
     .sequencia = "KORVA_VEN.SQ_PERMISSAO_REMOV_PEDIDO_ROM",
     .chavesUnicas = {{"USUARIO"}}},
    {.tabela = "KORVA_VEN.PERMISSAO_CANCELAR_ROMANEIO",
     .legenda = "Usuários que cancelam romaneio",
     .pagina = "Parâmetros Gerais",
     .colunaId = "ID_PERMISSAO_CANCELAR_ROMANEIO",
     .sequencia = "KORVA_VEN.SQ_PERMISSAO_CANCELAR_ROMANEIO",
     .chavesUnicas = {{"USUARIO"}}},
    {.tabela = "KORVA_VEN.PARAMETROS_DT_ENTREGA_PED",
     .legenda = "Semana da data de entrega",
     .pagina = "Pedido",
     .colunaId = "ID_PARAMETROS_DT_ENTREGA_PED",
     .sequencia = "KORVA_VEN.SQ_PARAMETROS_DT_ENTREGA_PED",
     .chavesUnicas = {{"DIA_SEMANA", "SEQUENCIAL_REGIAO_VENDA", "SEQUENCIAL_LINHA"}},
     .referencias = {{.coluna = "SEQUENCIAL_REGIAO_VENDA",
                      .tabela = "KORVA_FIN.REGIAO_VENDA",
                      .colunaChave = "SEQUENCIAL_REGIAO_VENDA"}},
     .primeiras = {"SEQUENCIAL_REGIAO_VENDA", "SEQUENCIAL_LINHA", "DIA_SEMANA"},
     .colunasHora = {"ATE_HORARIO", "APOS_HORARIO"}},
    {.tabela = "KORVA_VEN.USUARIO_EXCECAO_DT_ENTREGA",
     .legenda = "Usuários sem a validação da data de entrega",
     .pagina = "Pedido",
     .colunaId = "ID_USUARIO_EXCECAO_DT_ENTREGA",
     .sequencia = "KORVA_VEN.SQ_USUARIO_EXCECAO_DT_ENTREGA",
     .chavesUnicas = {{"USUARIO"}}},
    {.tabela = "KORVA_VEN.USUARIO_EXCECAO_HORARIO",
     .legenda = "Usuários com horário de digitação próprio",
     .pagina = "Pedido",
     .colunaId = "ID_USUARIO_EXCECAO_HORARIO",
     .sequencia = "KORVA_VEN.SQ_USUARIO_EXCECAO_HORARIO",
     .chavesUnicas = {{"USUARIO"}},
     .primeiras = {"USUARIO"},
     .colunasHora = {"HORARIO_INICIAL", "HORARIO_FINAL"}},
    {.tabela = "KORVA_VEN.USUARIO_FORMA_EXPEDICAO",
     .legenda = "Usuários da forma de expedição",
     .pagina = "Pedido",
     .colunaId = "ID_USUARIO_FORMA_EXPEDICAO",
     .sequencia = "KORVA_VEN.SQ_USUARIO_FORMA_EXPEDICAO",
     .chavesUnicas = {{"USUARIO"}}},
    {.tabela = "KORVA_VEN.PARAMETROS_EXCECAO_AGENTE_CAN",
     .legenda = "Exceções por agente de vendas no cancelamento",
     .pagina = "Pedido",
     .colunaId = "ID_PARAMETROS_EXCECAO_AGT_CAN",
     .sequencia = "KORVA_VEN.SQ_PARAMETROS_EXCECAO_AGT_CAN",
     .chavesUnicas = {{"CODIGO_REPRESENTANTE"}}},
    {.tabela = "KORVA_VEN.PARAMETROS_FORNECEDOR_UF",
     .legenda = "Fornecedores por UF",
     .pagina = "Faturamento",
     .colunaId = "ID_PARAMETROS_FORNECEDOR_UF",
     .sequencia = "KORVA_VEN.SEQ_PARAMETROS_FORNECEDOR_UF",
     .chavesUnicas = {{"UF"}, {"CODIGO_FORNECEDOR"}}},
    {.tabela = "KORVA_VEN.PARAMETROS_AUTORIZA_XML",
     .legenda = "Autorizados a baixar o XML da NF-e",
     .pagina = "Faturamento",
     .colunaId = "ID_PARAMETROS_AUTORIZA_XML",
     .sequencia = "KORVA_VEN.SQ_PARAMETROS_AUTORIZA_XML",
     .chavesUnicas = {{"ID_ENTIDADE"}}},
    {.tabela = "KORVA_VEN.PARAMETRO_EXPEDICAO_TENDAL",
     .legenda = "Exceções de produtos de tendal",
     .pagina = "Expedição",
     .colunaId = "ID_PARAMETRO_EXPEDICAO_TENDAL",
     .sequencia = "KORVA_VEN.SQ_PARAMETRO_EXPEDICAO_TENDAL",
     .chavesUnicas = {{"SEQUENCIAL_PRODUTO"}}},
    {.tabela = "KORVA_VEN.PARAMETROS_ESTACAO_EXPEDICAO",
     .legenda = "Estações de trabalho permitidas na expedição",
     .pagina = "Expedição",
     .colunaId = "ID_PARAMETRO_ESTACAO_EXPEDICAO",
     .sequencia = "KORVA_VEN.SQ_PARAMETRO_ESTACAO_EXPEDICAO",
     .chavesUnicas = {{"ID_PARAMETRO_BALANCA", "PERMITE_CAIXARIA", "PERMITE_CARNE_COM_OSSO"}},
     .referencias = {{.coluna = "ID_PARAMETRO_BALANCA",
                      .tabela = "KORVA_PCP.PARAMETRO_BALANCA",
                      .colunaChave = "ID_PARAMETRO_BALANCA"}}},
    {.tabela = "KORVA_VEN.PERMISSAO_CONTROLE_VIDA_RECEP",
     .legenda = "Usuários do controle de vida na recepção",
     .pagina = "Recepção de Produtos",
     .colunaId = "ID_PERMIS_CONTROLE_VIDA_RECEP",
     .sequencia = "KORVA_VEN.SQ_PERMIS_CONTROLE_VIDA_RECEP",
     .chavesUnicas = {{"USUARIO"}}},
    {.tabela = "KORVA_VEN.PARAMETROS_USUARIO_COBRANCA",
     .legenda = "Usuários que excluem comentários de cobrança",
     .pagina = "Crédito e Cobrança",
     .chavesUnicas = {{"USUARIO"}}},
    {.tabela = "KORVA_VEN.PERMISSAO_ANALISE_CREDITO",
     .legenda = "Usuários da análise de crédito",
     .pagina = "Crédito e Cobrança",
     .colunaId = "ID_PERMISSAO_CREDITO",
     .sequencia = "KORVA_VEN.SQ_PERMISSAO_ANALISE_CREDITO",
     .chavesUnicas = {{"USUARIO"}}},
    {.tabela = "KORVA_VEN.PARAMETROS_OBS_CERTIFICADO",
     .legenda = "Observações do certificado de inspeção",
     .pagina = "Certificado Inspeção Sanitária",
     .colunaId = "ID_PARAMETROS_OBS_CERTIFICADO",
     .sequencia = "KORVA_VEN.SQ_PARAMETROS_OBS_CERTIFICADO",
     .chavesUnicas = {{"OBSERVACAO_GERAL", "OBSERVACAO_CORPO"}}},
};

}  // namespace

// The span views the static vector directly, with no copy; its size is the number of entries
// above.
std::span<const TabelaCompanheira> TabelasCompanheiras() {
    return kTabelas;
}

const TabelaCompanheira* TabelaCompanheiraDeNome(std::string_view tabela) {
    // Both names are read as UTF-8 into QString, so the case-insensitive compare follows Unicode
    // case rules rather than ASCII alone.
    const QString procurada =
        QString::fromUtf8(tabela.data(), static_cast<qsizetype>(tabela.size()));
    // A linear scan over the small fixed list returns the first entry whose name matches. For
    // example, "korva_ven.parametros_fornecedor_uf" finds the Faturamento entry.
    for (const TabelaCompanheira& declarada : kTabelas) {
        const QString nome = QString::fromUtf8(declarada.tabela.data(),
                                               static_cast<qsizetype>(declarada.tabela.size()));
        if (nome.compare(procurada, Qt::CaseInsensitive) == 0) return &declarada;
    }
    return nullptr;
}

}  // namespace korva::parametros
