// The partners, layouts and expenses block of the save rules, through the detail screen's
// "&Grava" over the demo database: the stops with their messages and what they clear, the
// completions, and the saves the edge values let through.

#include <QToolButton>
#include <string>

#include "casos_regras.h"
#include "framework/controls/db_edit.h"

namespace korva::parametros::testing {
namespace {

// Shared by the two debit-expense cases, V48 for unloading and V49b for the delivery fee.
const QString kSomenteCredito =
    QStringLiteral("Tipo Despesa inválido. Só é permitido informar um Tipo Despesa de Crédito.");
// Only the unloading expense uses this text; the delivery-fee expense has its own wording in
// V49bDespesaInexistente.
const QString kDespesaInexistente = QStringLiteral("Tipo Despesa inválido ou não cadastrado.");
// Shared by the three V53 cases: an inactive carrier, an entity inactivated with nothing edited,
// and a code with no carrier behind it.
const QString kTransportadora = QStringLiteral(
    "Atenção! Essa Transportadora (Guia Parametros Gerais) encontra-se inativada no Sistema. "
    "Verificar o Cadastro de Entidades! ");
// The layout id 7 is part of the text, so this string matches only that id. SilencioTest expects
// the same box.
const QString kLayoutTesteiraInativo = QStringLiteral(
    "O \"Layout Testeira\" (7) da aba \"Recepção de Produtos\" encontra-se inativo! Por favor, "
    "verifique! ");

// Same layout as the general rules' stops. After title, tab and control (nullptr where none is
// named) comes a last list of the values the fields must hold once the save stops. For example,
// V48DespesaInexistente keeps code 999 but expects its description and sequence emptied. This
// array lives in its own anonymous namespace, so sharing the name with the other file's array does
// not clash.
const Parada kParadas[] = {
    {"V35TabelasDaEmpresaComOMesmoNumero",
     Modo::Alteracao,
     1,
     {"INSERT INTO korva_ven.tabela_preco (SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, "
      "CODIGO_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, ATIVA) VALUES (8, 1, 8, 200, 'Tabela Atacado "
      "Cópia', 1)"},
     {},
     QStringLiteral("As Tabelas à seguir estão com número idênticos:\n-> 200 - Tabela Atacado "
                    "Goiás\n-> 200 - Tabela Atacado Cópia\n\nVocê não pode ter \"Tabelas de "
                    "Preço\" com mesmo número na mesma Empresa marcando a opção \"Filtrar Tabela "
                    "de Preço por Empresa\"."),
     QMessageBox::Warning,
     QStringLiteral(".:: Advertência ::.")},
    {"V36",
     Modo::Alteracao,
     1,
     {},
     {{"UTILIZA_REMESSA_ARMAZENAGEM", db::Value(1)}, {"TIPO_MOV_ARMAZENAGEM", db::Value{}}},
     QStringLiteral("A opção Utiliza Remessa Armazenagem está preenchida! Informe o campo Tipo "
                    "Mov. Estoque corretamente ! "),
     QMessageBox::Critical},
    {"V37",
     Modo::Alteracao,
     1,
     {},
     {{"GERA_ESTOQUE_IMPORTACAO_NOTA", db::Value(1)}, {"ALMOXARIFADO_ESTOQUE_NOTA", db::Value{}}},
     QStringLiteral(
         "É necessário informar o Almoxarifado corretamente na \"Aba Importação Nota Saída\" ! "),
     QMessageBox::Critical},
    {"V38",
     Modo::Alteracao,
     1,
     {},
     {{"GERA_ESTOQUE_IMPORTACAO_NOTA", db::Value(1)},
      {"TIPO_MOVIMENTACAO_IMPORTACAO", db::Value{}}},
     QStringLiteral("É necessário informar o Tipo de Movimentação corretamente na \"Aba Importação "
                    "Nota Saída\" ! "),
     QMessageBox::Critical},
    // A species code that names no commission species: refused naming the field.
    {"V40EspecieInexistente",
     Modo::Alteracao,
     1,
     {},
     {{"CODIGO_ESPECIE_CREDITO", db::Value("XYZ")}},
     QStringLiteral("A Espécie Crédito Comissão \"XYZ\" não está cadastrada! Informe uma espécie "
                    "de comissão válida no campo \"Espécie Crédito Comissão\" da aba Devolução "
                    "Nota de Saída. "),
     QMessageBox::Critical,
     kTituloModulo,
     "TabSheet24"},
    {"V41EspecieApagadaComOcorrencia",
     Modo::Alteracao,
     1,
     {},
     {{"CODIGO_ESPECIE_CREDITO", db::Value{}}},
     QStringLiteral("Não foi configurado a espécie de estorno do conta corrente agente para os "
                    "casos de devolução com titulo a pagar! "),
     QMessageBox::Critical,
     kTituloModulo,
     nullptr,
     nullptr,
     {{"ESPECIE_COMISSAO_CANCELAMENTO", db::Value{}}}},
    {"V42EmitenteSemCte",
     Modo::Alteracao,
     1,
     {},
     {{"CODIGO_EMITENTE", db::Value(1001)}},
     QStringLiteral("ATENÇÃO! Emitente não localizado, por favor verifique!"),
     QMessageBox::Warning},
    {"V43LayoutInativo",
     Modo::Alteracao,
     1,
     {},
     {{"ID_LAYOUT_TESTEIRA_RECEPCAO", db::Value(7)}},
     kLayoutTesteiraInativo,
     QMessageBox::Warning},
    {"V44LayoutInexistente",
     Modo::Alteracao,
     1,
     {},
     {{"ID_LAYOUT_TENDAL_RECEPCAO", db::Value(99)}},
     QStringLiteral("O \"Layout Tendal\" (99) da aba \"Recepção de Produtos\" encontra-se "
                    "inativo! Por favor, verifique! "),
     QMessageBox::Warning},
    {"V45",
     Modo::Alteracao,
     1,
     {},
     {{"LAYOUT_ETQ_CLIENTE_EXPEDICAO", db::Value(7)}},
     QStringLiteral("O \"Layout Etiqueta\" (7) da aba \"Expedição\" encontra-se inativo! Por "
                    "favor, verifique! "),
     QMessageBox::Warning},
    {"V46MovimentoQueIncideNoCusto",
     Modo::Alteracao,
     1,
     {},
     {{"TIPO_MOV_ESTOQUE_CANCELAMENTO", db::Value(1)}},
     QStringLiteral("Tipo Mov. Estorno Estoque utilizado não é permitido. Informar Tipo de "
                    "Movimentação de Entrada e que não incida no Custo Médio. "),
     QMessageBox::Critical},
    {"V46MovimentoDeSaida",
     Modo::Alteracao,
     1,
     {},
     {{"TIPO_MOV_ESTOQUE_CANCELAMENTO", db::Value(3)}},
     QStringLiteral("Tipo Mov. Estorno Estoque utilizado não é permitido. Informar Tipo de "
                    "Movimentação de Entrada e que não incida no Custo Médio. "),
     QMessageBox::Critical},
    {"V47",
     Modo::Alteracao,
     1,
     {},
     {{"IMPRIME_CANHOTO_PENDENTE_FAT", db::Value(1)}, {"CANHOTO_PENDENTE_DIAS", db::Value(-1)}},
     QStringLiteral("ATENÇÃO! A Quantidade de dias Pendentes deverá ser maior ou igual a zero. Por "
                    "favor verifique."),
     QMessageBox::Critical},
    // The rejected expense keeps its code but loses its description and id.
    {"V48DespesaInexistente",
     Modo::Alteracao,
     1,
     {},
     {{"CODIGO_DESPESA_DESCARGA", db::Value(999)}},
     kDespesaInexistente,
     QMessageBox::Warning,
     kTituloModulo,
     nullptr,
     nullptr,
     {{"CODIGO_DESPESA_DESCARGA", db::Value(999)},
      {"DESCRICAO_DESPESA_DESCARGA", db::Value{}},
      {"SEQUENCIAL_TIPO_DESPESA_DESCAR", db::Value{}}}},
    {"V48DespesaDeDebito",
     Modo::Alteracao,
     1,
     {},
     {{"CODIGO_DESPESA_DESCARGA", db::Value(101)}},
     kSomenteCredito,
     QMessageBox::Warning,
     kTituloModulo,
     nullptr,
     nullptr,
     {{"DESCRICAO_DESPESA_DESCARGA", db::Value{}},
      {"SEQUENCIAL_TIPO_DESPESA_DESCAR", db::Value{}}}},
    {"V49aSemDespesa",
     Modo::Alteracao,
     1,
     {},
     {{"CODIGO_DESPESA_TAXA_ENTREGA", db::Value{}}},
     QStringLiteral("ATENÇÃO! É obrigatório informar a Despesa Taxa Entrega. Por favor verifique."),
     QMessageBox::Critical},
    {"V49bDespesaInexistente",
     Modo::Alteracao,
     1,
     {},
     {{"CODIGO_DESPESA_TAXA_ENTREGA", db::Value(999)}},
     QStringLiteral("Tipo Despesa Taxa Entrega inválido ou não cadastrado."),
     QMessageBox::Warning,
     kTituloModulo,
     nullptr,
     nullptr,
     {{"DESCRICAO_DESPESA_TAXA_ENTREGA", db::Value{}}, {"DESPESA_TAXA_ENTREGA", db::Value{}}}},
    {"V49bDespesaDeDebito",
     Modo::Alteracao,
     1,
     {},
     {{"CODIGO_DESPESA_TAXA_ENTREGA", db::Value(103)}},
     kSomenteCredito,
     QMessageBox::Warning,
     kTituloModulo,
     nullptr,
     nullptr,
     {{"DESCRICAO_DESPESA_TAXA_ENTREGA", db::Value{}}, {"DESPESA_TAXA_ENTREGA", db::Value{}}}},
    {"V50AlmoxarifadoNulo",
     Modo::Alteracao,
     1,
     {},
     {{"ALMOXARIFADO_PADRAO_RECEPCAO", db::Value{}}},
     QStringLiteral("É Necessário Informar o Almoxarifado Padrão para a Recepção, verifique a aba "
                    "Recepção Produtos!"),
     QMessageBox::Warning},
    {"V51AlmoxarifadoDeOutraEmpresa",
     Modo::Alteracao,
     1,
     {},
     {{"ALMOXARIFADO_PADRAO_RECEPCAO", db::Value(5)}},
     QStringLiteral("Almoxarifado Informado na Recepção não Pertence a esta Empresa!"),
     QMessageBox::Warning},
    {"V52ClienteRepetidoPorCliente",
     Modo::Alteracao,
     1,
     {},
     {{"CONDICAO_DESCONTO", db::Value("C")}},
     QStringLiteral("Não é possível definir a Condição de Desconto por Cliente pois no cadastro de "
                    "Desconto por Condição existem clientes cadastrados mais de uma vez! "
                    "Verifique!"),
     QMessageBox::Critical},
    {"V53TransportadoraInativa",
     Modo::Alteracao,
     1,
     {},
     {{"SEQUENCIAL_TRANSPORTADORA", db::Value(3)}},
     kTransportadora,
     QMessageBox::Critical},
    // Nothing changed in the record: the carrier's entity was inactivated meanwhile.
    {"V53EntidadeInativadaSemAlteracao",
     Modo::Alteracao,
     1,
     {"UPDATE korva_ven.entidade SET ATIVA = 0 WHERE ID_ENTIDADE = 1"},
     {},
     kTransportadora,
     QMessageBox::Critical},
    {"V53CodigoSemTransportadora",
     Modo::Alteracao,
     1,
     {},
     {{"SEQUENCIAL_TRANSPORTADORA", db::Value(99)}},
     kTransportadora,
     QMessageBox::Critical},
    {"V54",
     Modo::Alteracao,
     1,
     {},
     {{"TRANSPORTADORA_TRANSFERENCIA", db::Value(3)}},
     QStringLiteral("Atenção! Essa Transportadora (Guia Parametros Gerais / Transferencia) "
                    "encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "),
     QMessageBox::Critical},
    {"V55",
     Modo::Alteracao,
     1,
     {},
     {{"FORNECEDOR_TITULO_FRETE", db::Value(6)}},
     QStringLiteral("Atenção! Esse Fornecedor Nota/Título encontra-se inativado no Sistema. "
                    "Verificar o Cadastro de Entidades! "),
     QMessageBox::Critical},
    {"V56",
     Modo::Alteracao,
     1,
     {},
     {{"FORNECEDOR_IMPORT_FRETE", db::Value(6)}},
     QStringLiteral("Atenção! Esse Fornecedor para Importação encontra-se inativado no Sistema. "
                    "Verificar o Cadastro de Entidades! "),
     QMessageBox::Critical},
    {"V57",
     Modo::Alteracao,
     1,
     {},
     {{"CODIGO_AGENTE_RECEBER_FRETE", db::Value(3)}},
     QStringLiteral("Atenção! Esse Agente (Guia Frete) encontra-se inativado no Sistema. "
                    "Verificar o Cadastro de Entidades! "),
     QMessageBox::Critical},
    {"V58",
     Modo::Alteracao,
     1,
     {"UPDATE korva_ven.transportadora SET GERAR_CONHECIMENTO_TRANSPORTE = 1 WHERE "
      "SEQUENCIAL_TRANSPORTADORA = 3"},
     {{"CODIGO_EMITENTE", db::Value(1003)}},
     QStringLiteral("Atenção! Esse Emitente (Guia Frete) encontra-se inativado no Sistema. "
                    "Verificar o Cadastro de Entidades! "),
     QMessageBox::Critical},
    {"V59",
     Modo::Alteracao,
     1,
     {},
     {{"FORNECEDOR_ICMS", db::Value(6)}},
     QStringLiteral("Atenção! Esse Fornecedor (Guia ICMS) encontra-se inativado no Sistema. "
                    "Verificar o Cadastro de Entidades! "),
     QMessageBox::Critical},
    {"V60",
     Modo::Alteracao,
     1,
     {},
     {{"FORNECEDOR_FRETE", db::Value(6)}},
     QStringLiteral("Atenção! Esse Fornecedor do Frete encontra-se inativado no Sistema. Verificar "
                    "o Cadastro de Entidades! "),
     QMessageBox::Critical},
};

// The "Parceiros" prefix separates these stop instances from the general rules' ones.
INSTANTIATE_TEST_SUITE_P(Parceiros, ParadaTest, ::testing::ValuesIn(kParadas),
                         [](const auto& info) { return std::string(info.param.nome); });

// The last rule of the validation stops these saves, after every completion ran.
// Multi CTe on without its branch code: the screen's own checks of the integration (its
// categories, its account) pass, the last rule of the validation stops.
const Valores kParaNoFim = {{"ATIVAR_INTEGRACAO_MULTI_CTE", db::Value(1)},
                            {"MULTICTE_CATEGORIA", db::Value(2)},
                            {"MULTICTE_COMP_CATEGORIA", db::Value(3)},
                            {"MULTICTE_CONTA_CONTABIL", db::Value(210104)},
                            {"CODIGO_FILIAL_INTEG_MULTI_CTE", db::Value(0)}};
// The only box CompletaTest accepts for every partners completion, since each of them passes
// kParaNoFim as its stop values.
const QString kMensagemNoFim = QStringLiteral(
    "Atenção! É necessário informar o Código Filial da Integração Multi CTe. Por favor verifique");

// Every case stops on kParaNoFim, so the column is checked after all completions have run. V39
// writes nothing itself and expects company 2's break limit completed to 0. V40SemEspecie starts
// with ESPECIE_COMISSAO_CANCELAMENTO at 2 and expects it emptied once the credit species code is
// cleared. V42 expects emitter 1002 to fill EMITENTE_ID_ENTIDADE with 2.
const Completa kCompletas[] = {
    {"V39", 2, {}, {}, "LIMITE_QUEBRA_PESO", db::Value(0), kParaNoFim, kMensagemNoFim},
    {"V40",
     1,
     {},
     {{"CODIGO_ESPECIE_CREDITO", db::Value("CRE")}},
     "ESPECIE_COMISSAO_CANCELAMENTO",
     db::Value(1),
     kParaNoFim,
     kMensagemNoFim},
    {"V40SemEspecie",
     2,
     {},
     {{"ESPECIE_COMISSAO_CANCELAMENTO", db::Value(2)}, {"CODIGO_ESPECIE_CREDITO", db::Value{}}},
     "ESPECIE_COMISSAO_CANCELAMENTO",
     db::Value{},
     kParaNoFim,
     kMensagemNoFim},
    {"V42",
     1,
     {},
     {{"EMITENTE_ID_ENTIDADE", db::Value{}}, {"CODIGO_EMITENTE", db::Value(1002)}},
     "EMITENTE_ID_ENTIDADE",
     db::Value(2),
     kParaNoFim,
     kMensagemNoFim},
    {"V48",
     1,
     {},
     {{"CODIGO_DESPESA_DESCARGA", db::Value(104)}},
     "SEQUENCIAL_TIPO_DESPESA_DESCAR",
     db::Value(4),
     kParaNoFim,
     kMensagemNoFim},
    // No delivery fee: its expense is cleared.
    {"V49SemTaxaEntrega",
     1,
     {},
     {{"TAXA_ENTREGA_SETOR", db::Value(0)}},
     "DESPESA_TAXA_ENTREGA",
     db::Value{},
     kParaNoFim,
     kMensagemNoFim},
    {"V49b",
     1,
     {},
     {{"CODIGO_DESPESA_TAXA_ENTREGA", db::Value(102)}},
     "DESPESA_TAXA_ENTREGA",
     db::Value(2),
     kParaNoFim,
     kMensagemNoFim},
};

// Named by case, under the same "Parceiros" prefix.
INSTANTIATE_TEST_SUITE_P(Parceiros, CompletaTest, ::testing::ValuesIn(kCompletas),
                         [](const auto& info) { return std::string(info.param.nome); });

// The edge values that the stop rules let through. Each case gives name, company, setup SQL and
// values, and optionally a column with its expected value. For contrast: 0 pending days passes
// where -1 stops V47. Movement 5 passes where 1 and 3 stop V46. Carrier 0 is not looked up while 3
// and 99 stop V53. Condition "C" passes on company 2 but stops V52 on company 1, where "D" passes
// despite the repeated clients.
const Passa kPassagens[] = {
    {"V39LimiteEmBrancoGravaZero",
     1,
     {},
     {{"LIMITE_QUEBRA_PESO", db::Value{}}},
     "LIMITE_QUEBRA_PESO",
     db::Value(0)},
    {"V49SemTaxaEntregaLimpaADespesa",
     1,
     {},
     {{"TAXA_ENTREGA_SETOR", db::Value(0)}},
     "DESPESA_TAXA_ENTREGA",
     db::Value{}},
    {"V52DetalhadoComClientesRepetidos", 1, {}, {{"CONDICAO_DESCONTO", db::Value("D")}}},
    {"V52PorClienteSemRepeticao",
     2,
     {},
     {{"CONDICAO_DESCONTO", db::Value("C")}},
     "CONDICAO_DESCONTO",
     db::Value("C")},
    {"V53TransportadoraZeroNaoETestada", 1, {}, {{"SEQUENCIAL_TRANSPORTADORA", db::Value(0)}}},
    {"V46MovimentoDeEntradaSemCusto", 1, {}, {{"TIPO_MOV_ESTOQUE_CANCELAMENTO", db::Value(5)}}},
    {"V47ZeroDiasPendentes",
     1,
     {},
     {{"IMPRIME_CANHOTO_PENDENTE_FAT", db::Value(1)}, {"CANHOTO_PENDENTE_DIAS", db::Value(0)}}},
};

// Named by case, like the other instantiations.
INSTANTIATE_TEST_SUITE_P(Parceiros, PassaTest, ::testing::ValuesIn(kPassagens),
                         [](const auto& info) { return std::string(info.param.nome); });

// V42 to V45 stop without a word while the user is already in the offending control.
class SilencioTest : public DetalheTest {};

// The first save shows the inactive-layout box and moves focus into the layout edit. The second
// save, with focus still there, shows nothing, yet the screen stays open and the record unposted.
TEST_F(SilencioTest, AnInactiveLayoutStopsSilentlyWhileItsEditHasTheFocus) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    // The reception page's layout edit.
    auto* edit = tela.TabSheet15->findChild<QWidget*>(QStringLiteral("dbLayoutTesteira"));
    // Fatal here, so the focus comparison below never runs against a missing edit.
    ASSERT_NE(edit, nullptr);
    tela.Escreve("ID_LAYOUT_TESTEIRA_RECEPCAO", db::Value(7));
    {
        Caixas caixas;
        tela.B_Grava->click();
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto, kLayoutTesteiraInativo);
        // Focus lands on the offending edit; this is the condition the silent second stop depends
        // on.
        EXPECT_EQ(tela.focusWidget(), edit);
    }
    Caixas caixas;
    tela.B_Grava->click();
    // No box this time, even though the layout is still 7.
    EXPECT_TRUE(caixas.vistas().empty());
    // Still open: the silent stop did not close the screen as a completed save would.
    EXPECT_TRUE(tela.isVisible());
    // Not back in Browse: the row is still being edited, so nothing was posted.
    EXPECT_NE(lista_->MainTable.State(), db::DataSetState::Browse);
}

}  // namespace
}  // namespace korva::parametros::testing
