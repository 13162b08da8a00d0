/*
 * Builds the "Pedido" page of the detail screen: a scrolling sheet with flag boxes and option
 * groups at the top, the default collection species field, and below them a tab set of ten
 * sub-pages. Each control is made by shared helpers from the constant descriptors in the anonymous
 * namespace, and every coded field is kept in campos_ so Campo can find it by column. Three
 * sub-pages are handed to PedidoDataEntrega, PedidoHorarioDigitacao and PedidoFormaExpedicao. The
 * enabling rules are wired only after every control exists, because they find widgets by object
 * name. ContribuiExibicao and ContribuiGravacao then add numbered steps to the screen's show and
 * save sequences.
 */
#include "parametros/pages/comercial_logistica/pagina_pedido.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/abort.h"
#include "db/field.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_grid.h"
#include "framework/controls/db_radio_group.h"
#include "framework/forms/conteudo_rolavel.h"
#include "framework/handler_guard.h"
#include "framework/lookup/pesquisa_global.h"
#include "framework/message_box.h"
#include "module/routines.h"
#include "parametros/detail/inconsistencia_numero_tabela.h"
#include "parametros/detail/sequencia_passos.h"
#include "parametros/jobs/edicao_hora.h"
#include "parametros/pages/comercial_logistica/pedido_data_entrega.h"
#include "parametros/pages/comercial_logistica/pedido_forma_expedicao.h"
#include "parametros/pages/comercial_logistica/pedido_horario_digitacao.h"
#include "parametros/patterns/caixa_habilitadora.h"
#include "parametros/patterns/campo_codificado.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/grade_companheira.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// Lookup text shared by the SMS API and link shortener fields. The quoted aliases name the result
// columns, and the result is ordered by name.
constexpr const char* kTextoApi =
    "SELECT I.ID_INTEGRACAO_API \"Código\"       ,I.NOME              \"Descrição\"   FROM "
    "KORVA_MAT.INTEGRACAO_API I   ORDER BY I.NOME ASC ";
// Lookup text shared by the three auto text fields. Its filter on ID_PROCESSO_NOTIFICACAO repeats
// kFonteAutoTexto's condition, so a code picked from the lookup and a code typed and described on
// exit come from the same set of rows.
constexpr const char* kTextoAutoTexto =
    "SELECT AT.ID_AUTO_TEXTO \"Código\"        ,AT.NOME \"Nome\"    FROM KORVA.AUTO_TEXTO AT    "
    "WHERE AT.ID_PROCESSO_NOTIFICACAO = 7  ORDER BY AT.NOME ASC ";
// Where a typed API code is described: NOME of the INTEGRACAO_API row whose ID_INTEGRACAO_API
// matches.
constexpr FonteDescricao kFonteApi{.tabela = "KORVA_MAT.INTEGRACAO_API",
                                   .colunaDescricao = "NOME",
                                   .colunaChave = "ID_INTEGRACAO_API"};
// Description source for the auto text fields. The condition must stay equal to the filter in
// kTextoAutoTexto, or exit and lookup would accept different codes.
constexpr FonteDescricao kFonteAutoTexto{.tabela = "KORVA.AUTO_TEXTO",
                                         .colunaDescricao = "NOME",
                                         .colunaChave = "ID_AUTO_TEXTO",
                                         .condicao = "ID_PROCESSO_NOTIFICACAO = 7"};
// Message shared by the three auto text fields when their verified exit finds no row.
constexpr const char* kAutoTextoNaoLocalizado = "Auto Texto não localizado. Por favor verifique.";

// The page's coded fields: the lookup opens on "Finalizado" over the first column; the
// campaign and price-release buttons answer F3 only while enabled.
const CampoCodificado kEspecieCobranca{
    .coluna = "ID_ESPECIE_COBRANCA_PADRAO",
    .edit = "edt_EspecieCobranca",
    .botao = "B_EspecieCobranca",
    .colunaDescricao = "DESC_ESPECIE_COBRANCA_PADRAO",
    .fonte = {.tabela = "KORVA_FIN.ESPECIE_COBRANCA",
              .colunaDescricao = "DESCRICAO",
              .colunaChave = "ID_ESPECIE_COBRANCA"},
    .textoPesquisa =
        "SELECT /*PRG#4512*/ ID_ESPECIE_COBRANCA \"Espécie Cobrança\", descricao "
        "\"Descrição\" FROM KORVA_FIN.ESPECIE_COBRANCA ",
    .saida = SaidaCodigo::Protegida,
    .comparacao = 2,
    .colunaBusca = 1};
// Same shape as kEspecieCobranca: protected exit, comparison 2 and search column 1, with no
// message of its own, unlike the verified fields below.
const CampoCodificado kIndiceTaxaCusto{
    .coluna = "CODIGO_INDICE_TAXA_CUSTO",
    .edit = "DBEdit20",
    .botao = "btnIndiceTaxaCusto",
    .colunaDescricao = "DESCRICAO_INDICE_TAXA_CUSTO",
    .fonte = {.tabela = "KORVA_FIN.INDICE",
              .colunaDescricao = "DESCRICAO",
              .colunaChave = "CODIGO_INDICE"},
    .textoPesquisa =
        "SELECT /*PRG#4512*/ codigo_indice \"Código\", descricao \"Descrição\" FROM "
        "korva_fin.indice ",
    .saida = SaidaCodigo::Protegida,
    .comparacao = 2,
    .colunaBusca = 1};
// The first of the verified campaign fields: a wrong code on exit shows its own message, and F3
// works only while its button is enabled.
const CampoCodificado kApiSms{.coluna = "ID_API_INTEGRACAO_SMS",
                              .edit = "edtAPIIntegracaoSMS",
                              .botao = "btnAPIIntegracaoSMS",
                              .colunaDescricao = "NOME_API_INTEGRACAO_SMS",
                              .fonte = kFonteApi,
                              .textoPesquisa = kTextoApi,
                              .saida = SaidaCodigo::Verificada,
                              .mensagem = "API SMS não localizada. Por favor verifique.",
                              .comparacao = 2,
                              .colunaBusca = 1,
                              .f3SoHabilitado = true};
// Shares its lookup, description source and message with the other auto text fields. Only the
// column, the controls and the description column differ.
const CampoCodificado kAutoTextoSms{.coluna = "ID_AUTO_TEXTO_SMS",
                                    .edit = "edtAutoTextoSMS",
                                    .botao = "btnAutoTextoSMS",
                                    .colunaDescricao = "NOME_AUTO_TEXTO_SMS",
                                    .fonte = kFonteAutoTexto,
                                    .textoPesquisa = kTextoAutoTexto,
                                    .saida = SaidaCodigo::Verificada,
                                    .mensagem = kAutoTextoNaoLocalizado,
                                    .comparacao = 2,
                                    .colunaBusca = 1,
                                    .f3SoHabilitado = true};
// The link shortener field. ligaRegras also routes the link base edit's exit and F3 to this field,
// found by its column ID_API_INTEGRACAO_LINK_CURTO.
const CampoCodificado kApiLinkCurto{
    .coluna = "ID_API_INTEGRACAO_LINK_CURTO",
    .edit = "edtAPIIntegracaoLinkCurto",
    .botao = "btnAPIIntegracaoLinkCurto",
    .colunaDescricao = "NOME_API_INTEGRACAO_LINK_CURTO",
    .fonte = kFonteApi,
    .textoPesquisa = kTextoApi,
    .saida = SaidaCodigo::Verificada,
    .mensagem = "API Encurtador de Link não localizada. Por favor verifique.",
    .comparacao = 2,
    .colunaBusca = 1,
    .f3SoHabilitado = true};
// Auto text for the campaign e-mail, placed last on the campaign sub-page, after the link base
// edit.
const CampoCodificado kAutoTextoEmailCampanha{.coluna = "ID_AUTO_TEXTO_EMAIL_CAMPANHA",
                                              .edit = "edtAutoTextoEmailCampanhaVenda",
                                              .botao = "btnAutoTextoEmailCampanhaVenda",
                                              .colunaDescricao = "NOME_AUTO_TEXTO_EMAIL_CAMPANHA",
                                              .fonte = kFonteAutoTexto,
                                              .textoPesquisa = kTextoAutoTexto,
                                              .saida = SaidaCodigo::Verificada,
                                              .mensagem = kAutoTextoNaoLocalizado,
                                              .comparacao = 2,
                                              .colunaBusca = 1,
                                              .f3SoHabilitado = true};
// The price-release auto text. kRegraLiberacaoPreco refers to its edit and button by these same
// names and lists its two columns, so a rename must change both places.
const CampoCodificado kAutoTextoLiberacaoPreco{.coluna = "ID_AUTO_TEXTO_LIBERACAO_PRECO",
                                               .edit = "edtAutoTextoLiberacaoPreco",
                                               .botao = "btnAutoTextoLiberacaoPreco",
                                               .colunaDescricao = "DESC_AUTO_TEXTO_LIB_PRECO",
                                               .fonte = kFonteAutoTexto,
                                               .textoPesquisa = kTextoAutoTexto,
                                               .saida = SaidaCodigo::Verificada,
                                               .mensagem = kAutoTextoNaoLocalizado,
                                               .comparacao = 2,
                                               .colunaBusca = 1,
                                               .f3SoHabilitado = true};

// Order matters: criaTopo lays these out top to bottom in two columns, so an added box shifts the
// split between the columns.
const CaixaMarcar kCaixasTopo[] = {
    {.coluna = "PERCENTUAL_FRETE_PEDIDO",
     .nome = "chkPercentualFretePedido",
     .legenda = "Informar Percentual Frete no Pedido"},
    {.coluna = "HABILITA_CRITERIO_FATURAMENTO",
     .nome = "chkHabilitaCriterioFaturamento",
     .legenda = "Habilitar Critérios de Faturamento na Digitação do Pedido"},
    {.coluna = "VALIDAR_GRUPO_ICMS_PEDIDO",
     .nome = "chkValidarGrupoIcmsPedido",
     .legenda = "Validar Grupo de ICMS no pedido"},
    {.coluna = "UTILIZA_LIMITE_CREDITO_RPL",
     .nome = "chkUtilizaLimiteCreditoRpl",
     .legenda = "Utilizar Limite de Crédito do Cliente Centralizado na Matriz (Utiliza "
                "Replicação de Dados)"},
    {.coluna = "VALIDAR_TIPO_FRETE_ROMANEIO",
     .nome = "chkValidarTipoFreteRomaneio",
     .legenda = "Validar Tipo Frete ao Gerar Romaneio"},
    {.coluna = "VALIDA_CLIENTE_DEV_ROMANEIO",
     .nome = "chkValidaClienteDevRomaneio",
     .legenda = "Validar Cliente Inadimplente na Montagem de Romaneio"},
    {.coluna = "CORTE_AUTOMATICO_PEDIDO",
     .nome = "chkCorteAutomaticoPedido",
     .legenda = "Utiliza Corte Automático de Pedidos"},
    {.coluna = "EMITIR_ALERTA_PEDIDO_PENDENTE",
     .nome = "chkEmitirAlertaPedidoPendente",
     .legenda = "Emitir Alerta de Pedidos \"Pendentes\" digitados nos dias Anteriores"},
    {.coluna = "EMITIR_ALERT_PEDIDO_DT_FUTURA",
     .nome = "chkEmitirAlertaPedidoDtFutura",
     .legenda = "Emitir Alerta de Pedidos Digitados com Data de Entrega Futura"},
    {.coluna = "PED_EXIBIR_OBS_CORPO",
     .nome = "chkPedExibirObsCorpo",
     .legenda = "Exibir o Campo \"Observação do Corpo da Nota\""},
    {.coluna = "PED_EXIBIR_OBS_FATURAMENTO",
     .nome = "chkPedExibirObsFaturamento",
     .legenda = "Exibir o Campo \"Observação Faturamento\""},
};
// kRegraEspecieCobranca names this box by the same string "chkEspecieCobranca", so the two must
// stay equal.
const CaixaMarcar kEspecieCobrancaVenda{.coluna = "BUSCA_ESPECIE_COBRANCA_VENDA",
                                        .nome = "chkEspecieCobranca",
                                        .legenda =
                                            "Buscar Espécie de Cobrança da Última Venda "
                                            "Faturada"};

// Each item pairs a caption with the value stored in the column; choosing "Equipe de Venda" stores
// "E" in FILTRO_DIGITACAO_PEDIDO.
const GrupoRadio kFiltroPedido{.coluna = "FILTRO_DIGITACAO_PEDIDO",
                               .nome = "cxRgFiltroPedido",
                               .legenda = "Filtrar Digitação de Pedidos por",
                               .colunas = 2,
                               .itens = {{"Região de Venda", "R"}, {"Equipe de Venda", "E"}}};
// Four items in four columns, stored as the strings "0" to "3", not as numbers.
const GrupoRadio kFiltroCategoria{
    .coluna = "FILTRO_CATEGORIA_PEDIDO",
    .nome = "cxRgFiltroCategoriaPed",
    .legenda = "Filtrar Categoria de Venda por",
    .colunas = 4,
    .itens = {{"Agente", "0"}, {"Cliente", "1"}, {"Ambas", "2"}, {"Prevalece a do Cliente", "3"}}};
// Stored in MODO_ESTOQUE_COMERCIAL as "0" to "3". The group is kept as rgOrigem, the name the
// constructor gives it.
const GrupoRadio kEstoqueComercial{.coluna = "MODO_ESTOQUE_COMERCIAL",
                                   .nome = "rgOrigem",
                                   .legenda = "Validação Estoque Comercial",
                                   .colunas = 4,
                                   .itens = {{"Desativado", "0"},
                                             {"Travar no Pedido", "1"},
                                             {"Submeter Aprovação", "2"},
                                             {"Utilizar Liberação", "3"}}};
// This group is the only one that criaTopo does not keep in a member. It is created and placed
// directly.
const GrupoRadio kNomeCliente{.coluna = "TIPO_NOME_CLIENTE",
                              .nome = "rgTipoNomeCliente",
                              .legenda = "Nome do cliente por",
                              .colunas = 2,
                              .itens = {{"Razão Social", "R"}, {"Nome Fantasia", "F"}}};
const GrupoRadio kModeloImpressao{.coluna = "MODELO_IMPRESSAO_PEDIDO",
                                  .nome = "rdModeloImpressao",
                                  .legenda = "Modelo Impressão (Desktop)",
                                  .colunas = 2,
                                  .itens = {{"Modelo \"A\"", "A"}, {"Modelo \" B \"", "B"}}};

// The Pedido WEB sub-page holds only these boxes, stacked in this order.
const CaixaMarcar kCaixasPedidoWeb[] = {
    {.coluna = "CLIENTES_BLOQUEADOS_PEDIDOWEB",
     .nome = "chkClientesBloqueadosPedidoWeb",
     .legenda = "Exibir Clientes Bloqueados no Pedido Web"},
    {.coluna = "OCULTA_VALOR_FATURAMENTO_WEB",
     .nome = "chkOcultaValorFaturamentoWeb",
     .legenda = "Ocultar Valor de Faturamento nos Relatórios"},
    {.coluna = "VISUALIZA_POPUP_ITENS",
     .nome = "chkVisualizaPopupItens",
     .legenda = "Visualizar tela popup na inclusão dos itens"},
    {.coluna = "BLOQ_ALTERACAO_UND_PEDIDOWEB",
     .nome = "chkBloqAlteracaoUndPedidoWeb",
     .legenda = "Bloquear Alteração do Tipo de Unidade"},
    {.coluna = "VALIDA_LINHA_PROD_PEDIDO_WEB",
     .nome = "chkValidaLinhaProdPedidoWeb",
     .legenda = "Validar Linha de Produto das preferências do Agente"},
};

// criaTabelaPreco picks the first entry out by its nome to keep a member pointer. Renaming it here
// without changing that comparison leaves the member unset.
const CaixaMarcar kCaixasTabelaPreco[] = {
    {.coluna = "TABELA_PRECO_DESCENTRALIZADA",
     .nome = "chkTabelaPrecoDescentralizada",
     .legenda = "Filtrar Tabelas de Preço por Empresa"},
    {.coluna = "GRAVA_PRECO_LIBERADO_TABELA",
     .nome = "chkGravaPrecoLiberadoTabela",
     .legenda = "Considerar Preço Liberado como Valor de Tabela"},
    {.coluna = "RELACIONAR_ESTOQUE_TABELA",
     .nome = "chkRelacionarEstoqueTabela",
     .legenda = "Relacionar Coluna Estoque Comercial"},
    {.coluna = "LIBERAR_PRECO_ACORDO_QTDE_NEG",
     .nome = "chkLiberarPrecoAcordoQtdeNeg",
     .legenda = "Liberar Preço de Acordo com a Quantidade Negociada (Não se Aplica a Redes)"},
    {.coluna = "UTILIZA_WORKFLOW_TABELA_PRECO",
     .nome = "chkUtilizaWorkflowTabelaPreco",
     .legenda = "Utiliza Workflow para Aprovação de Tabela de Preços"},
    {.coluna = "ITEM_PEDIDO_ABAIXO_TABELA",
     .nome = "chkItemPedidoAbaixoTabela",
     .legenda = "Permite incluir Item de Pedido com Preço menor que o Valor Mínimo (Para "
                "posterior Aprovação)"},
};

// Shown inside the group "Propagar a atualização..." on the child table sub-page.
const CaixaMarcar kCaixasTabelaFilha[] = {
    {.coluna = "PERMITE_DESCONTO", .nome = "chkPermiteDesconto", .legenda = "Permite Desconto"},
    {.coluna = "VENDA_LIBERADA", .nome = "chkVendaLiberada", .legenda = "Venda Liberada"},
    {.coluna = "PERMITE_ALTERAR_PRECO_VENDA",
     .nome = "chkPermiteAlterarPrecoVenda",
     .legenda = "Permite Alterar Preço na Venda"},
    {.coluna = "SOBCONSULTA", .nome = "chkSobConsulta", .legenda = "Sob Consulta"},
    {.coluna = "FORMA_APURACAO_VOLUME_VENDIDO",
     .nome = "chkFormaApuracaoVolumeVendido",
     .legenda = "Forma Apuração Volume Vendido"},
    {.coluna = "INSERE_PRODUTO_BASE",
     .nome = "chkInsereProdutoBase",
     .legenda = "Inserir produtos que existem na tabela Base e que não existem nas tabelas "
                "atualizadas"},
    {.coluna = "EXCLUI_PRODUTO_BASE",
     .nome = "chkExcluiProdutoBase",
     .legenda = "Excluir produtos nas tabelas atualizadas que não existem na tabela Base"},
};

// The two Sintegra options, one box per client kind.
const CaixaMarcar kCaixasSintegra[] = {
    {.coluna = "CONSULTA_SINTEGRA",
     .nome = "chkConsultaSintegra",
     .legenda = "Realiza Consulta de Clientes Normais"},
    {.coluna = "CONSULTA_SINTEGRA_MARCHANT",
     .nome = "chkConsultaSintegraMarchant",
     .legenda = "Realiza Consulta de Clientes Marchant"},
};

// kRegraCancelamento refers to this box by the same name.
const CaixaMarcar kCancelarAutPedidos{
    .coluna = "CANCELAR_AUT_PEDIDOS",
    .nome = "chkCancelarAutPedidos",
    .legenda = "Cancelar Automaticamente Pedidos não Adicionados em Romaneio"};
// kRegraLiberacaoPreco refers to this box by the same name.
const CaixaMarcar kNotificacaoLiberacaoPreco{
    .coluna = "UTILIZA_NOTIFICACAO_LIB_PRECO",
    .nome = "ckbUtilizaNotificacaoLiberacaoPreco",
    .legenda = "Utiliza notificação de Agente de Vendas na Liberação de Preço Pedido"};
// kRegraContaCorrenteFlex refers to this box by the same name.
const CaixaMarcar kContaCorrenteFlex{.coluna = "CONTA_CORRENTE_FLEX_UTILIZA",
                                     .nome = "ckbContaCorrenteFlexUtiliza",
                                     .legenda = "Utiliza Conta Corrente Flex"};

// Dependents are object names. Lbl_EspecieCobranca is the name criaTopo gives the field's label.
const CaixaHabilitadora kRegraEspecieCobranca{
    .caixa = "chkEspecieCobranca",
    .dependentes = {"edt_EspecieCobranca", "B_EspecieCobranca", "Lbl_EspecieCobranca"}};
// The buttons are listed apart from grbExcecaoAgentes because criaCancelamento places them outside
// the group.
const CaixaHabilitadora kRegraCancelamento{
    .caixa = "chkCancelarAutPedidos",
    .dependentes = {"edtHorarioCancelamentoPedido", "edtDiasCancelamento", "grbExcecaoAgentes",
                    "btnAdicionarExcecaoAgente", "btnExcluirExcecaoAgente"}};
// Unlike the other rules, this one uses the SomenteLeitura mode for its dependents and also lists
// the code and description columns of the price-release auto text as colunasLimpas.
const CaixaHabilitadora kRegraLiberacaoPreco{
    .caixa = "ckbUtilizaNotificacaoLiberacaoPreco",
    .dependentes = {"edtAutoTextoLiberacaoPreco", "btnAutoTextoLiberacaoPreco"},
    .modo = ModoDependentes::SomenteLeitura,
    .colunasLimpas = {"ID_AUTO_TEXTO_LIBERACAO_PRECO", "DESC_AUTO_TEXTO_LIB_PRECO"}};
// Only the start date edit follows this box.
const CaixaHabilitadora kRegraContaCorrenteFlex{.caixa = "ckbContaCorrenteFlexUtiliza",
                                                .dependentes = {"edtContaCorrenteFlexInicio"}};

// The per-agent exception grid. Its query is bound to the record's company by :CODIGO_EMPRESA, and
// new rows take their id from the named sequence. Only DIAS_CANCELAMENTO can be edited in the
// grid, and the immediate application mode means each post is written at once, not with the
// record.
const GradeCompanheira kExcecaoPorAgenteVendas{
    .query = "Q_ExcecaoPorAgenteVendas",
    .sql =
        "SELECT /*PRG#4512*/ E.ID_PARAMETROS_EXCECAO_AGT_CAN, E.CODIGO_EMPRESA, "
        "E.CODIGO_REPRESENTANTE, R.NOME_FANTASIA, E.DIAS_CANCELAMENTO FROM "
        "KORVA_VEN.PARAMETROS_EXCECAO_AGENTE_CAN E, KORVA_FIN.REPRESENTANTE R WHERE "
        "R.CODIGO_REPRESENTANTE = E.CODIGO_REPRESENTANTE AND E.CODIGO_EMPRESA = "
        ":CODIGO_EMPRESA ORDER BY E.CODIGO_REPRESENTANTE",
    .tabela = "KORVA_VEN.PARAMETROS_EXCECAO_AGENTE_CAN",
    .colunaId = "ID_PARAMETROS_EXCECAO_AGT_CAN",
    .sequencia = "KORVA_VEN.SQ_PARAMETROS_EXCECAO_AGT_CAN",
    .colunasDescricao = {"NOME_FANTASIA"},
    .colunas = {{"CODIGO_REPRESENTANTE", "Código"},
                {"NOME_FANTASIA", "Razão Social"},
                {"DIAS_CANCELAMENTO", "Dias Cancelamento"}},
    .colunasEditaveis = {"DIAS_CANCELAMENTO"},
    .aplicacao = AplicacaoGrade::Imediata};

// Left open on purpose: btnAdicionarExcecaoAgenteClick appends the company code and the closing
// parenthesis. The NOT EXISTS clause leaves out agents that already have an exception for that
// company, so the lookup never offers a duplicate.
constexpr const char* kTextoAgentes =
    "SELECT /*PRG#4512*/ R.CODIGO_REPRESENTANTE \"Código\", R.NOME_FANTASIA \"Nome\" FROM "
    "KORVA_FIN.REPRESENTANTE R, KORVA_VEN.V_ENTIDADE E WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND "
    "NOT EXISTS (SELECT 1 FROM KORVA_VEN.PARAMETROS_EXCECAO_AGENTE_CAN P WHERE "
    "P.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE AND P.CODIGO_EMPRESA = ";

// Adds a named page to `pai`. Tabs appear in the order of the calls, and the object name lets
// rules and steps find the page.
QWidget* novaSubPagina(QTabWidget& pai, const char* nome, const char* legenda) {
    auto* pagina = new QWidget(&pai);
    pagina->setObjectName(TextoUtf8(nome));
    pai.addTab(pagina, TextoUtf8(legenda));
    return pagina;
}

}  // namespace

// Order matters here. The exception grid object must exist before criaSubPaginas, because
// criaCancelamento builds its grid view from it. ligaRegras runs last, because it uses member
// pointers and object names set during the build.
PaginaPedido::PaginaPedido(QWidget& folha, RegistroDetalhe& registro)
    : QObject(&folha), folha_(folha), registro_(registro) {
    setObjectName(QStringLiteral("PaginaPedido"));
    Q_ExcecaoPorAgenteVendas = new GradeCompanheiraLigada(kExcecaoPorAgenteVendas, registro, this);
    // A row inserted from the Adicionar button starts with 0 days. DIAS_CANCELAMENTO is then never
    // empty when the button posts it.
    Q_ExcecaoPorAgenteVendas->PadroesDepoisDeInserir = [](db::Query& query) {
        query.FieldByName("DIAS_CANCELAMENTO").SetAsInteger(0);
    };

    // The whole page scrolls inside the sheet. The sheet's layout has zero margins, so the scroll
    // area fills it.
    auto* rolagem = new QScrollArea(&folha);
    rolagem->setObjectName(QStringLiteral("scrPedido"));
    rolagem->setFrameShape(QFrame::NoFrame);
    QWidget* conteudo = framework::CriaConteudoRolavel(*rolagem);
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->addWidget(criaTopo(*conteudo));
    coluna->addWidget(criaSubPaginas(*conteudo), 1);
    auto* layoutFolha = new QVBoxLayout(&folha);
    layoutFolha->setContentsMargins(0, 0, 0, 0);
    layoutFolha->addWidget(rolagem);

    // Runs over the whole sheet after every sub-page, including the delegated ones, has been
    // built.
    LigaEdicoesHora(folha, registro.FonteRegistro());
    ligaRegras();
}

PaginaPedido::~PaginaPedido() = default;

QWidget* PaginaPedido::criaTopo(QWidget& pai) {
    auto* topo = new QWidget(&pai);
    auto* layout = new QVBoxLayout(topo);
    layout->setContentsMargins(0, 0, 0, 0);
    db::DataSource& fonte = registro_.FonteRegistro();

    // Two columns of flags, then the five option groups in two rows: the sub-pages below keep
    // room for their grids.
    auto* caixas = new QGridLayout;
    // Boxes fill column 0 first. With 11 boxes, porColuna = (11 + 1) / 2 = 6: i = 5 goes to row 5,
    // column 0, and i = 6 goes to row 0, column 1. The last box, i = 10, lands at row 4, column 1.
    const int total = static_cast<int>(std::size(kCaixasTopo));
    const int porColuna = (total + 1) / 2;
    for (int i = 0; i < total; ++i) {
        caixas->addWidget(CriaCaixaMarcar(kCaixasTopo[i], fonte, topo), i % porColuna,
                          i / porColuna);
    }
    layout->addLayout(caixas);

    // Row 0 holds the order filter, the category filter across columns 1–2 and the customer name
    // group in column 3. Row 1 holds the stock group across columns 0–1 and the print model across
    // columns 2–3.
    auto* radios = new QGridLayout;
    cxRgFiltroPedido = CriaGrupoRadio(kFiltroPedido, fonte, topo);
    cxRgFiltroCategoriaPed = CriaGrupoRadio(kFiltroCategoria, fonte, topo);
    rgOrigem = CriaGrupoRadio(kEstoqueComercial, fonte, topo);
    rdModeloImpressao = CriaGrupoRadio(kModeloImpressao, fonte, topo);
    radios->addWidget(cxRgFiltroPedido, 0, 0);
    radios->addWidget(cxRgFiltroCategoriaPed, 0, 1, 1, 2);
    radios->addWidget(CriaGrupoRadio(kNomeCliente, fonte, topo), 0, 3);
    radios->addWidget(rgOrigem, 1, 0, 1, 2);
    radios->addWidget(rdModeloImpressao, 1, 2, 1, 2);
    layout->addLayout(radios);

    auto* especie = new QGridLayout;
    // Column 4 holds the description, which takes any spare width.
    especie->setColumnStretch(4, 1);
    chkEspecieCobranca = CriaCaixaMarcar(kEspecieCobrancaVenda, fonte, topo);
    especie->addWidget(chkEspecieCobranca, 0, 0);
    // This is the first entry pushed into campos_, which Campo later searches.
    auto* campo = new CampoCodificadoLigado(kEspecieCobranca, registro_, topo);
    campos_.push_back(campo);
    QLabel* rotulo = CriaRotulo("Espécie Cobrança Padrão", topo);
    rotulo->setObjectName(QStringLiteral("Lbl_EspecieCobranca"));
    // The label's buddy is the code edit, so the label's shortcut focuses the edit.
    rotulo->setBuddy(campo->Codigo());
    campo->Codigo()->setMaximumWidth(90);
    especie->addWidget(rotulo, 0, 1);
    especie->addWidget(campo->Codigo(), 0, 2);
    especie->addWidget(campo->Botao(), 0, 3);
    especie->addWidget(campo->Descricao(), 0, 4);
    layout->addLayout(especie);
    return topo;
}

QWidget* PaginaPedido::criaSubPaginas(QWidget& pai) {
    pgPedidos = new QTabWidget(&pai);
    pgPedidos->setObjectName(QStringLiteral("pgPedidos"));
    // Keeps the tab set at least 390 pixels tall inside the scroll area, leaving room for the
    // grids on the sub-pages.
    pgPedidos->setMinimumHeight(390);
    tabPedidoWeb = novaSubPagina(*pgPedidos, "tabPedidoWeb", "Pedido WEB");
    tabTabelaPreco = novaSubPagina(*pgPedidos, "tabTabelaPreco", "Tabela de Preço");
    tabCustoProduto = novaSubPagina(*pgPedidos, "tabCustoProduto", "Custo Produto");
    tabSintegra = novaSubPagina(*pgPedidos, "tabSintegra", "Sintegra");
    tabCancelamentoPedido =
        novaSubPagina(*pgPedidos, "tabCancelamentoPedido", "Cancelamento Pedido");
    tabDataEntrega = novaSubPagina(*pgPedidos, "tabDataEntrega", "Data Entrega");
    tabCampanhaVenda = novaSubPagina(*pgPedidos, "tabCampanhaVenda", "Campanha Venda");
    tabHorarioDigitacao = novaSubPagina(*pgPedidos, "tabHorarioDigitacao", "Horário Digitação");
    tabFechamentoPedido = novaSubPagina(*pgPedidos, "tabFechamentoPedido", "Fechamento Pedido");
    tabFormaExpedicao = novaSubPagina(*pgPedidos, "tabFormaExpedicao", "Forma Expedição");

    // Each sub-page's content is built after all tabs exist. The date, typing time and dispatch
    // sub-pages are built by their own classes, which receive the tab sheet and the record.
    criaPedidoWeb();
    criaTabelaPreco();
    criaCustoProduto();
    criaSintegra();
    criaCancelamento();
    DataEntrega = new PedidoDataEntrega(*tabDataEntrega, registro_);
    criaCampanha();
    HorarioDigitacao = new PedidoHorarioDigitacao(*tabHorarioDigitacao, registro_);
    criaFechamento();
    FormaExpedicao = new PedidoFormaExpedicao(*tabFormaExpedicao, registro_);
    return pgPedidos;
}

void PaginaPedido::criaPedidoWeb() {
    auto* layout = new QVBoxLayout(tabPedidoWeb);
    for (const CaixaMarcar& caixa : kCaixasPedidoWeb) {
        layout->addWidget(CriaCaixaMarcar(caixa, registro_.FonteRegistro(), tabPedidoWeb));
    }
    layout->addStretch();
}

// A nested tab set of two pages: the general flags, and the group of fields that spread to child
// tables.
void PaginaPedido::criaTabelaPreco() {
    db::DataSource& fonte = registro_.FonteRegistro();
    auto* layout = new QVBoxLayout(tabTabelaPreco);
    auto* partes = new QTabWidget(tabTabelaPreco);
    partes->setObjectName(QStringLiteral("pgTabelaPreco"));
    layout->addWidget(partes);

    QWidget* geral = novaSubPagina(*partes, "tabTabelaPrecoGeral", "Geral");
    auto* caixasGeral = new QVBoxLayout(geral);
    for (const CaixaMarcar& caixa : kCaixasTabelaPreco) {
        auto* box = CriaCaixaMarcar(caixa, fonte, geral);
        // nome is a const char*, so it is compared by content through string_view rather than by
        // pointer.
        if (std::string_view(caixa.nome) == "chkTabelaPrecoDescentralizada") {
            chkTabelaPrecoDescentralizada = box;
        }
        caixasGeral->addWidget(box);
    }
    caixasGeral->addStretch();

    QWidget* filha =
        novaSubPagina(*partes, "tabAtualizacaoTabelaFilha", "Atualização Tabela Filha");
    auto* layoutFilha = new QVBoxLayout(filha);
    auto* grupo = new QGroupBox(
        TextoUtf8("Propagar a atualização dos campos selecionados abaixo nas tabelas filhas:"),
        filha);
    grupo->setObjectName(QStringLiteral("grbPropagarTabelaFilha"));
    auto* caixasFilha = new QVBoxLayout(grupo);
    for (const CaixaMarcar& caixa : kCaixasTabelaFilha) {
        caixasFilha->addWidget(CriaCaixaMarcar(caixa, fonte, grupo));
    }
    layoutFilha->addWidget(grupo);
    layoutFilha->addStretch();
}

void PaginaPedido::criaCustoProduto() {
    // PoeCampoCodificado fills row 0. Column 3 stretches, and the stretch on row 1 keeps the field
    // at the top.
    auto* grade = new QGridLayout(tabCustoProduto);
    grade->setColumnStretch(3, 1);
    auto* campo = new CampoCodificadoLigado(kIndiceTaxaCusto, registro_, tabCustoProduto);
    campos_.push_back(campo);
    PoeCampoCodificado(*grade, 0, "Índice Taxa Financeira", *campo);
    grade->setRowStretch(1, 1);
}

void PaginaPedido::criaSintegra() {
    auto* layout = new QVBoxLayout(tabSintegra);
    for (const CaixaMarcar& caixa : kCaixasSintegra) {
        layout->addWidget(CriaCaixaMarcar(caixa, registro_.FonteRegistro(), tabSintegra));
    }
    layout->addStretch();
}

// The sub-page's box, days edit, time edit, exception group and the group's buttons are all
// dependents of kRegraCancelamento by name.
void PaginaPedido::criaCancelamento() {
    db::DataSource& fonte = registro_.FonteRegistro();
    auto* layout = new QVBoxLayout(tabCancelamentoPedido);
    chkCancelarAutPedidos = CriaCaixaMarcar(kCancelarAutPedidos, fonte, tabCancelamentoPedido);
    layout->addWidget(chkCancelarAutPedidos);

    auto* linha = new QHBoxLayout;
    edtDiasCancelamento = CriaEditNumero(
        {.coluna = "DIAS_CANCELAMENTO_PEDIDO", .nome = "edtDiasCancelamento", .legenda = "Após"},
        fonte, tabCancelamentoPedido);
    edtDiasCancelamento->setMaximumWidth(60);
    auto* apos = new QLabel(QStringLiteral("Após"), tabCancelamentoPedido);
    apos->setBuddy(edtDiasCancelamento);
    linha->addWidget(apos);
    linha->addWidget(edtDiasCancelamento);
    linha->addWidget(
        new QLabel(TextoUtf8("Dias da Data de Entrega/Emissão"), tabCancelamentoPedido));
    linha->addSpacing(24);
    edtHorarioCancelamentoPedido = new framework::DBEdit(tabCancelamentoPedido);
    edtHorarioCancelamentoPedido->setObjectName(QStringLiteral("edtHorarioCancelamentoPedido"));
    edtHorarioCancelamentoPedido->setMaximumWidth(60);
    auto* horario = new QLabel(TextoUtf8("Horário da Execução"), tabCancelamentoPedido);
    horario->setBuddy(edtHorarioCancelamentoPedido);
    linha->addWidget(horario);
    linha->addWidget(edtHorarioCancelamentoPedido);
    linha->addStretch();
    layout->addLayout(linha);

    grbExcecaoAgentes =
        new QGroupBox(TextoUtf8("Exceção por Agente de Venda"), tabCancelamentoPedido);
    grbExcecaoAgentes->setObjectName(QStringLiteral("grbExcecaoAgentes"));
    auto* grupo = new QHBoxLayout(grbExcecaoAgentes);
    // The exception grid takes all spare width in the group. Its object name, cxgExcecaoAgentes,
    // is given here.
    grupo->addWidget(
        Q_ExcecaoPorAgenteVendas->CriaGrade(grbExcecaoAgentes, QStringLiteral("cxgExcecaoAgentes")),
        1);
    auto* botoes = new QVBoxLayout;
    // The buttons sit beside the group, not in it: the group's state must not hide theirs.
    btnAdicionarExcecaoAgente =
        CriaBotaoAcao("btnAdicionarExcecaoAgente", "Adicionar", tabCancelamentoPedido);
    btnExcluirExcecaoAgente =
        CriaBotaoAcao("btnExcluirExcecaoAgente", "Excluir", tabCancelamentoPedido);
    botoes->addWidget(btnAdicionarExcecaoAgente);
    botoes->addWidget(btnExcluirExcecaoAgente);
    botoes->addStretch();
    auto* linhaGrupo = new QHBoxLayout;
    linhaGrupo->addWidget(grbExcecaoAgentes, 1);
    linhaGrupo->addLayout(botoes);
    layout->addLayout(linhaGrupo, 1);
}

void PaginaPedido::criaCampanha() {
    auto* grade = new QGridLayout(tabCampanhaVenda);
    grade->setColumnStretch(3, 1);
    int linha = 0;
    // Each call takes the next row. API SMS takes row 0, auto text SMS row 1, the link shortener
    // row 2, the link base edit row 3 and the e-mail auto text row 4. Row 5 then stretches.
    auto poe = [&](const CampoCodificado& instancia, const char* legenda) {
        auto* campo = new CampoCodificadoLigado(instancia, registro_, tabCampanhaVenda);
        campos_.push_back(campo);
        PoeCampoCodificado(*grade, linha++, legenda, *campo);
    };
    poe(kApiSms, "API SMS");
    poe(kAutoTextoSms, "Auto Texto SMS");
    poe(kApiLinkCurto, "API Encurtador de Link");
    edtLinkBaseCampanhaVenda = new framework::DBEdit(tabCampanhaVenda);
    edtLinkBaseCampanhaVenda->setObjectName(QStringLiteral("edtLinkBaseCampanhaVenda"));
    // A plain edit bound straight to LINK_BASE_CAMPANHA_VENDA. Its exit and F3 are borrowed from
    // the link shortener field in ligaRegras.
    edtLinkBaseCampanhaVenda->SetDataSource(&registro_.FonteRegistro());
    edtLinkBaseCampanhaVenda->SetDataField("LINK_BASE_CAMPANHA_VENDA");
    QLabel* link = CriaRotulo("Link Base Campanha Venda", tabCampanhaVenda);
    link->setBuddy(edtLinkBaseCampanhaVenda);
    grade->addWidget(link, linha, 0);
    grade->addWidget(edtLinkBaseCampanhaVenda, linha++, 1, 1, 3);
    poe(kAutoTextoEmailCampanha, "Auto Texto E-mail");
    grade->setRowStretch(linha, 1);
}

void PaginaPedido::criaFechamento() {
    db::DataSource& fonte = registro_.FonteRegistro();
    auto* grade = new QGridLayout(tabFechamentoPedido);
    grade->setColumnStretch(3, 1);
    // Rows: 0 the notification box, 1 its auto text field, 2 the flex account box, 3 the start
    // date. Row 4 stretches.
    ckbUtilizaNotificacaoLiberacaoPreco =
        CriaCaixaMarcar(kNotificacaoLiberacaoPreco, fonte, tabFechamentoPedido);
    grade->addWidget(ckbUtilizaNotificacaoLiberacaoPreco, 0, 0, 1, 4);
    auto* campo =
        new CampoCodificadoLigado(kAutoTextoLiberacaoPreco, registro_, tabFechamentoPedido);
    campos_.push_back(campo);
    PoeCampoCodificado(*grade, 1, "Auto Texto E-mail", *campo);
    ckbContaCorrenteFlexUtiliza = CriaCaixaMarcar(kContaCorrenteFlex, fonte, tabFechamentoPedido);
    grade->addWidget(ckbContaCorrenteFlexUtiliza, 2, 0, 1, 4);
    edtContaCorrenteFlexInicio = new framework::DBEdit(tabFechamentoPedido);
    edtContaCorrenteFlexInicio->setObjectName(QStringLiteral("edtContaCorrenteFlexInicio"));
    edtContaCorrenteFlexInicio->SetDataSource(&fonte);
    edtContaCorrenteFlexInicio->SetDataField("CONTA_CORRENTE_FLEX_INICIO");
    edtContaCorrenteFlexInicio->setMaximumWidth(110);
    QLabel* inicio = CriaRotulo("Data Início", tabFechamentoPedido);
    inicio->setBuddy(edtContaCorrenteFlexInicio);
    grade->addWidget(inicio, 3, 0);
    grade->addWidget(edtContaCorrenteFlexInicio, 3, 1, 1, 2);
    grade->setRowStretch(4, 1);
}

void PaginaPedido::ligaRegras() {
    // Four rules, each tied to its box. Only the species and flex rules are applied here, starting
    // with their dependents disabled. The cancellation and price-release rules are applied through
    // their Click wrappers in the show steps 29 and 32.
    especieCobranca_ = new CaixaHabilitadoraLigada(kRegraEspecieCobranca, folha_, registro_);
    cancelamento_ = new CaixaHabilitadoraLigada(kRegraCancelamento, folha_, registro_);
    liberacaoPreco_ = new CaixaHabilitadoraLigada(kRegraLiberacaoPreco, folha_, registro_);
    contaCorrenteFlex_ = new CaixaHabilitadoraLigada(kRegraContaCorrenteFlex, folha_, registro_);
    // The species code and its button start disabled until a record shows the box checked.
    AplicaCaixaHabilitadora(kRegraEspecieCobranca, folha_, false);
    AplicaCaixaHabilitadora(kRegraContaCorrenteFlex, folha_, false);

    // Only the user's click checks the price-table numbers (clicked is not emitted when a
    // record coming into view sets the box).
    connect(chkTabelaPrecoDescentralizada, &QCheckBox::clicked, this, [this](bool marcada) {
        framework::RunHandler([this, marcada] { chkTabelaPrecoDescentralizadaClick(marcada); });
    });
    // Both buttons run their handlers through LigaClique, tied to this object.
    LigaClique(*btnAdicionarExcecaoAgente, *this, [this] { btnAdicionarExcecaoAgenteClick(); });
    LigaClique(*btnExcluirExcecaoAgente, *this, [this] { btnExcluirExcecaoAgenteClick(); });

    // "Link Base Campanha Venda" shares the link shortener's exit and F3.
    CampoCodificadoLigado* linkCurto = Campo("ID_API_INTEGRACAO_LINK_CURTO");
    // Leaving the link base edit runs the shortener field's exit, which checks the shortener code.
    edtLinkBaseCampanhaVenda->OnExit = [linkCurto](QWidget*) { linkCurto->Saida(); };
    // F3 on this edit is handled by eventFilter below.
    edtLinkBaseCampanhaVenda->installEventFilter(this);
}

// Intercepts only F3 pressed on the link base edit and clicks the shortener's button if it is
// enabled. F3 is consumed even when the button is disabled, so it never reaches the edit. Every
// other event goes to the base filter.
bool PaginaPedido::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtLinkBaseCampanhaVenda && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        QToolButton* botao = Campo("ID_API_INTEGRACAO_LINK_CURTO")->Botao();
        if (botao->isEnabled()) botao->click();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Linear search over campos_ by each field's column name. It returns the first match, or nullptr
// for a column no field on this page uses.
CampoCodificadoLigado* PaginaPedido::Campo(const char* coluna) const {
    for (CampoCodificadoLigado* campo : campos_) {
        if (std::string_view(campo->Instancia().coluna) == coluna) return campo;
    }
    return nullptr;
}

// Does nothing unless the record is being edited and has a company. The check gets the record's
// connection, the new box state and the company code as a double.
void PaginaPedido::chkTabelaPrecoDescentralizadaClick(bool marcada) {
    if (!registro_.EmEdicao()) return;
    const db::Value empresa = registro_.CodigoEmpresa();
    if (empresa.isNull()) return;
    // The box keeps its new state: the save checks the numbers again before writing.
    VerificaNumeroTabelaUnico(*registro_.Registro().GetConnection(), marcada, empresa.toDouble());
}

// Applies the cancellation rule to the current box state. Step 29 of the show calls this.
void PaginaPedido::chkCancelarAutPedidosClick() {
    cancelamento_->Click();
}

// Applies the price-release rule to the current box state. Step 32 of the show calls this.
void PaginaPedido::ckbUtilizaNotificacaoLiberacaoPrecoClick() {
    liberacaoPreco_->Click();
}

void PaginaPedido::btnAdicionarExcecaoAgenteClick() {
    // With the company text "3", the lookup ends with "P.CODIGO_EMPRESA = 3) ORDER BY
    // R.CODIGO_REPRESENTANTE", so only agents without an exception in company 3 are listed.
    const std::string texto = std::string(kTextoAgentes) + registro_.CodigoEmpresaTexto() +
                              ") ORDER BY R.CODIGO_REPRESENTANTE";
    const db::Value codigo = registro_.Pesquisa().Open(texto, 1, 2, 1, framework::pgWordSearch);
    // A null value means nothing was chosen, and no row is added.
    if (codigo.isNull()) return;
    db::Query& excecoes = Q_ExcecaoPorAgenteVendas->Query;
    // The query is reopened for the company when it is closed, so Insert has an open dataset to
    // work on.
    if (!excecoes.Active()) Q_ExcecaoPorAgenteVendas->ReabreComEmpresa();
    excecoes.Insert();
    excecoes.FieldByName("CODIGO_REPRESENTANTE").SetAsVariant(codigo);
    // The name is fetched only for display. If RetornaCampo finds no row, NOME_FANTASIA is set to
    // an empty value.
    const auto nome = module::RetornaCampo("KORVA_FIN.REPRESENTANTE", "NOME_FANTASIA",
                                           "CODIGO_REPRESENTANTE", codigo);
    excecoes.FieldByName("NOME_FANTASIA").SetAsVariant(nome ? db::Value(*nome) : db::Value{});
    excecoes.Post();  // written at once by the grid's after-post
}

void PaginaPedido::btnExcluirExcecaoAgenteClick() {
    db::Query& excecoes = Q_ExcecaoPorAgenteVendas->Query;
    // Nothing to delete when the grid is closed or has no rows. The current row is removed only
    // after the user answers Yes.
    if (!excecoes.Active() || excecoes.IsEmpty()) return;
    if (framework::Confirma(QStringLiteral("Deseja excluir registro?")) != QMessageBox::Yes) return;
    excecoes.DeleteAndApply();
}

// Each time the page is shown, the two filter groups are reset to a non-bold font. The other
// groups are left as they are.
void PaginaPedido::PaginaExibida() {
    for (framework::DBRadioGroup* grupo : {cxRgFiltroPedido, cxRgFiltroCategoriaPed}) {
        QFont fonte = grupo->font();
        fonte.setBold(false);
        grupo->setFont(fonte);
    }
}

// The step numbers place each action among the steps other pages add to the same sequence. Step 12
// reopens the exception grid for the record's company. Step 29 applies the cancellation rule,
// enables the delivery date controls and selects Pedido WEB as the visible sub-page. Step 32
// refreshes the typing time controls, their exceptions, the user exceptions and the price-release
// rule.
void PaginaPedido::ContribuiExibicao(SequenciaPassos& passos) {
    passos.Adiciona(4, "Pedido: legenda de ckbValidarDataEntregaPedido à esquerda",
                    [this] { DataEntrega->AlinhaLegendaAtivar(); });
    passos.Adiciona(12, "Pedido: exceções por agente de venda (Q_ExcecaoPorAgenteVendas)",
                    [this] { Q_ExcecaoPorAgenteVendas->ReabreComEmpresa(); });
    passos.Adiciona(29, "Pedido: cancelamento automático, data de entrega e sub-página Pedido WEB",
                    [this] {
                        chkCancelarAutPedidosClick();
                        DataEntrega->HabilitaDataEntrega();
                        pgPedidos->setCurrentWidget(tabPedidoWeb);
                    });
    passos.Adiciona(32, "Pedido: horário de digitação, exceções de usuários e liberação de preço",
                    [this] {
                        HorarioDigitacao->HabilitaHorarioDigitacao();
                        HorarioDigitacao->ReabreExcecoes();
                        DataEntrega->ReabreExcecoesUsuario();
                        ckbUtilizaNotificacaoLiberacaoPrecoClick();
                    });
    // The delivery date object sets rdgTipoValidacaoData from the state of its tabs.
    passos.Adiciona(36, "Pedido: rdgTipoValidacaoData conforme as abas da data de entrega",
                    [this] { DataEntrega->HabilitaFormaExcecao(); });
    // Step 37 enables the dispatch user controls, then reopens their user list.
    passos.Adiciona(37, "Pedido: usuários da forma de expedição", [this] {
        FormaExpedicao->HabilitaUsuariosFormaExpedicao();
        FormaExpedicao->ReabreUsuarios();
    });
}

// Step 8 of the save posts an exception row still in Edit or Insert, such as a days value typed
// into the grid. Its change is then written with that grid's immediate application instead of
// being left pending. Rows in any other state are left untouched.
void PaginaPedido::ContribuiGravacao(SequenciaPassos& passos) {
    passos.Adiciona(8, "Pedido: exceção por agente pendente", [this] {
        db::Query& excecoes = Q_ExcecaoPorAgenteVendas->Query;
        if (excecoes.State() == db::DataSetState::Edit ||
            excecoes.State() == db::DataSetState::Insert) {
            excecoes.Post();
        }
    });
}

}  // namespace korva::parametros
