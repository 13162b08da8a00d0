// The page "Devolução Nota de Saída": each exit variant of its coded fields, the bank account
// kept by its id within the record's company, the abatement's visibility and the lock of the
// cancellation codes.

#include "parametros/pages/credito_icms_devolucao/pagina_devolucao.h"

#include <QApplication>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <optional>

#include "db/field.h"
#include "db/query.h"
#include "detalhe_fixture.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"

namespace korva::parametros::testing {
namespace {

// Parameterized cases drive each coded edit of the "Devolução Nota de Saída" page. For each case,
// company 1's record is opened in alteration, the edit's page is shown, the text is typed and the
// edit is left. The test then checks the record's columns, the message boxes that appeared and
// whether focus stayed on the edit. Caixas collects the boxes shown and Pesquisa answers any
// lookup with a preset value; both are created before the action they observe. The fixed tests
// cover three things: the account lookup restricted to the company, the abatement box locking the
// codes, and the lock being applied at show, on Novo and after a refused save.
struct Esperado {
    // Name of a MainTable field, read back with FieldByName after the edit is left.
    const char* coluna;
    std::optional<std::string> valor;  // nullopt: null
};

// One exit case: the edit's object name, the text typed into it, the columns expected afterwards,
// the warning expected (if any), whether focus stays, and the lookup answer.
struct CasoDevolucao {
    const char* nome;
    const char* edit;
    const char* digitado;
    std::vector<Esperado> colunas;
    QString mensagem{};  // empty: no box
    // True when leaving is refused; the test compares it with whether the screen's focus widget is
    // still the edit.
    bool focoFica = false;
    // The default empty value picks nothing, as in NumeroDeDuasContasSemEscolha: the id and
    // description stay null, the typed number stays and focus stays.
    db::Value escolha = {};  // the row picked when the lookup dialog opens
};

// Lets gtest print a failing parameter by its case name instead of dumping the struct's bytes.
void PrintTo(const CasoDevolucao& caso, std::ostream* os) {
    *os << caso.nome;
}

// The messages are compared character for character with the box text, including their spelling,
// so any change in the page's wording must be repeated here.
const QString kInstrucaoInvalida =
    QStringLiteral("Instrução de cobrança inválida ou não cadastrada como abatimento!");
const QString kInstrucaoEstorno = QStringLiteral(
    "Essa instrução esta configurada para gerar estorno na comissão do agente. Favor Verifique!");
const QString kOcorrencia =
    QStringLiteral("Ocorrência titulo pagar inválida ou não cadastrada como abatimento!");
const QString kEspecie = QStringLiteral("Espédie inválida ou não cadastrada como crédito!");
const QString kConta = QStringLiteral("Conta Corrente não localizada ou não cadastrada!");
const QString kReceber =
    QStringLiteral("Tipo de Baixa Receber não localizado ou não permitido para a Operação!");
const QString kPagar =
    QStringLiteral("Tipo de Baixa Pagar não localizado ou não permitido para operação!");

// Cases whose mensagem is empty expect no box at all. For example, ContaDaEmpresa types "99887-1"
// and expects account id 2 in CONTA_COMPENSACAO_DEV with the number kept. ContaEmBranco types two
// spaces and expects all three account columns null with no box. A refused code nulls both the
// code and its description.
const CasoDevolucao kCasos[] = {
    {.nome = "SilenciosaDescreve",
     .edit = "dbeTipoBaixaDevolucao",
     .digitado = "2",
     .colunas = {{"CODIGO_BAIXA_DEVOLUCAO", "2"},
                 {"DESCRICAO_BAIXA_DEVOLUCAO", "Baixa por Cancelamento de Nota"}}},
    {.nome = "SilenciosaDesconhecidaSemMensagem",
     .edit = "dbeTipoBaixaDevolucao",
     .digitado = "99",
     .colunas = {{"CODIGO_BAIXA_DEVOLUCAO", "99"}, {"DESCRICAO_BAIXA_DEVOLUCAO", std::nullopt}}},
    {.nome = "InstrucaoDeAbatimentoSemEstorno",
     .edit = "dbeInstrucaoCancelamento",
     .digitado = "5",
     .colunas = {{"INSTRUCAO_COB_CANCELAMENTO", "5"},
                 {"DESC_CANC_COBRANCA_TITULO", "Cancelamento de Abatimento"}}},
    {.nome = "InstrucaoQueNaoEAbatimento",
     .edit = "dbeInstrucaoCancelamento",
     .digitado = "1",
     .colunas = {{"INSTRUCAO_COB_CANCELAMENTO", std::nullopt},
                 {"DESC_CANC_COBRANCA_TITULO", std::nullopt}},
     .mensagem = kInstrucaoInvalida,
     .focoFica = true},
    {.nome = "InstrucaoComEstornoDeComissao",
     .edit = "dbeInstrucaoCancelamento",
     .digitado = "3",
     .colunas = {{"INSTRUCAO_COB_CANCELAMENTO", std::nullopt},
                 {"DESC_CANC_COBRANCA_TITULO", std::nullopt}},
     .mensagem = kInstrucaoEstorno,
     .focoFica = true},
    {.nome = "OcorrenciaDeAbatimento",
     .edit = "dbeOcorrenciaPagar",
     .digitado = "1",
     .colunas = {{"OCORRENCIA_PAGAR_CANCELAMENTO", "1"},
                 {"DESC_OCORRENCIA_CANCELAMENTO", "Cancelamento de Abatimento a Pagar"}}},
    {.nome = "OcorrenciaQueNaoEAbatimento",
     .edit = "dbeOcorrenciaPagar",
     .digitado = "2",
     .colunas = {{"OCORRENCIA_PAGAR_CANCELAMENTO", std::nullopt},
                 {"DESC_OCORRENCIA_CANCELAMENTO", std::nullopt}},
     .mensagem = kOcorrencia,
     .focoFica = true},
    {.nome = "EspecieDeCredito",
     .edit = "dbeEspecieCreditoComissao",
     .digitado = "CDV",
     .colunas = {{"CODIGO_ESPECIE_CREDITO", "CDV"},
                 {"DESC_ESPECIE_CANCEL", "Crédito por Devolução"}}},
    // The shown code stays; the stored id and the description go.
    {.nome = "EspecieDeDebitoPerdeOId",
     .edit = "dbeEspecieCreditoComissao",
     .digitado = "EST",
     .colunas = {{"CODIGO_ESPECIE_CREDITO", "EST"},
                 {"ESPECIE_COMISSAO_CANCELAMENTO", std::nullopt},
                 {"DESC_ESPECIE_CANCEL", std::nullopt}},
     .mensagem = kEspecie,
     .focoFica = true},
    {.nome = "ContaDaEmpresa",
     .edit = "dbeContaBancaria",
     .digitado = "99887-1",
     .colunas = {{"CONTA_COMPENSACAO_DEV", "2"},
                 {"CONTA_BANCARIA", "99887-1"},
                 {"DESCRICAO_CONTA", "Conta Compensação Devoluções"}}},
    {.nome = "ContaDeOutraEmpresa",
     .edit = "dbeContaBancaria",
     .digitado = "54321-0",
     .colunas = {{"CONTA_COMPENSACAO_DEV", std::nullopt},
                 {"CONTA_BANCARIA", std::nullopt},
                 {"DESCRICAO_CONTA", std::nullopt}},
     .mensagem = kConta,
     .focoFica = true},
    {.nome = "ContaInativa",
     .edit = "dbeContaBancaria",
     .digitado = "11111-1",
     .colunas = {{"CONTA_COMPENSACAO_DEV", std::nullopt}, {"CONTA_BANCARIA", std::nullopt}},
     .mensagem = kConta,
     .focoFica = true},
    {.nome = "ContaEmBranco",
     .edit = "dbeContaBancaria",
     .digitado = "  ",
     .colunas = {{"CONTA_COMPENSACAO_DEV", std::nullopt},
                 {"CONTA_BANCARIA", std::nullopt},
                 {"DESCRICAO_CONTA", std::nullopt}}},
    {.nome = "NumeroDeDuasContasPerguntaQual",
     .edit = "dbeContaBancaria",
     .digitado = "12345-6",
     .colunas = {{"CONTA_COMPENSACAO_DEV", "5"},
                 {"DESCRICAO_CONTA", "Caixa Econômica - Movimento"}},
     .escolha = db::Value(5)},
    {.nome = "NumeroDeDuasContasSemEscolha",
     .edit = "dbeContaBancaria",
     .digitado = "12345-6",
     .colunas = {{"CONTA_COMPENSACAO_DEV", std::nullopt},
                 {"CONTA_BANCARIA", "12345-6"},
                 {"DESCRICAO_CONTA", std::nullopt}},
     .focoFica = true},
    {.nome = "BaixaReceberCompensacao",
     .edit = "dbeTipoBaixaReceber",
     .digitado = "6",
     .colunas = {{"TIPO_BAIXA_COMPEN_DEV_RECEBER", "6"},
                 {"DESCRICAO_RECEBER", "Compensação de Devolução (Receber e Pagar)"}}},
    {.nome = "BaixaReceberSoDePagar",
     .edit = "dbeTipoBaixaReceber",
     .digitado = "5",
     .colunas = {{"TIPO_BAIXA_COMPEN_DEV_RECEBER", std::nullopt},
                 {"DESCRICAO_RECEBER", std::nullopt}},
     .mensagem = kReceber,
     .focoFica = true},
    {.nome = "BaixaPagarSoDeReceber",
     .edit = "dbeTipoBaixaPagar",
     .digitado = "4",
     .colunas = {{"TIPO_BAIXA_COMPEN_DEV_PAGAR", std::nullopt}, {"DESCRICAO_PAGAR", std::nullopt}},
     .mensagem = kPagar,
     .focoFica = true},
    {.nome = "BaixaPagarEmBranco",
     .edit = "dbeTipoBaixaPagar",
     .digitado = "",
     .colunas = {{"TIPO_BAIXA_COMPEN_DEV_PAGAR", std::nullopt}, {"DESCRICAO_PAGAR", std::nullopt}}},
};

class SaidaDevolucaoTest : public DetalheTest,
                           public ::testing::WithParamInterface<CasoDevolucao> {};

TEST_P(SaidaDevolucaoTest, LeavingTheEditRunsItsRule) {
    const CasoDevolucao& caso = GetParam();
    // Opens company 1's record for alteration; the columns are then read from lista_'s MainTable,
    // which holds the record the screen writes into.
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    auto* edit = tela.findChild<framework::DBEdit*>(QString::fromUtf8(caso.edit));
    ASSERT_NE(edit, nullptr);
    MostraPagina(*edit);

    // Both are created before typing so that the boxes and the lookup triggered on exit are
    // captured; Pesquisa answers with the case's choice.
    Caixas caixas;
    Pesquisa pesquisa(caso.escolha);
    digita(*edit, QString::fromUtf8(caso.digitado));
    sai(*edit);

    const db::Query& registro = lista_->MainTable;
    for (const Esperado& esperado : caso.colunas) {
        const db::Field& campo = registro.FieldByName(esperado.coluna);
        // nullopt expects a null field; the failure message prints the actual string next to the
        // column.
        if (esperado.valor) {
            EXPECT_EQ(campo.AsString(), *esperado.valor) << esperado.coluna;
        } else {
            EXPECT_TRUE(campo.IsNull()) << esperado.coluna << " = " << campo.AsString();
        }
    }
    // With no expected message, every box shown counts as a failure and its text is printed.
    if (caso.mensagem.isEmpty()) {
        for (const CaixaVista& vista : caixas.vistas()) ADD_FAILURE() << vista.texto.toStdString();
    } else {
        // Exactly one box, with the case's text and the Warning icon.
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto, caso.mensagem);
        EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::Warning);
    }
    // Compares two booleans, so focus must stay when focoFica is true and must leave when it is
    // false.
    EXPECT_EQ(tela.focusWidget() == edit, caso.focoFica);
}

// Test names come from nome, so every nome must be unique and valid as a gtest name.
INSTANTIATE_TEST_SUITE_P(Devolucao, SaidaDevolucaoTest, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });

class PaginaDevolucaoTest : public DetalheTest {};

// The ambiguous number lists only the company's accounts of that number, by their ids.
TEST_F(PaginaDevolucaoTest, AnAmbiguousNumberOffersOnlyItsAccounts) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    auto* edit = tela.findChild<framework::DBEdit*>(QStringLiteral("dbeContaBancaria"));
    ASSERT_NE(edit, nullptr);
    MostraPagina(*edit);
    // The lookup is answered with account id 1, one of the accounts that share the number 12345-6.
    Pesquisa pesquisa(db::Value(1));
    digita(*edit, QStringLiteral("12345-6"));
    sai(*edit);
    // Exactly one lookup query ran; the first offered value is an id, not the account number.
    ASSERT_EQ(pesquisa.textos().size(), 1u);
    EXPECT_EQ(pesquisa.oferecidos().front(), "1");
    // The chosen id is stored together with that account's own description.
    EXPECT_EQ(lista_->MainTable.FieldByName("CONTA_COMPENSACAO_DEV").AsInteger(), 1);
    EXPECT_EQ(lista_->MainTable.FieldByName("DESCRICAO_CONTA").AsString(),
              "Banco do Brasil - Movimento");
}

TEST_F(PaginaDevolucaoTest, TheButtonListsOnlyActiveAccountsOfTheCompany) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    auto* botao = tela.findChild<QToolButton*>(QStringLiteral("btnContaBancaria"));
    ASSERT_NE(botao, nullptr);
    MostraPagina(*botao);
    // The button's lookup is answered with the account number; the stored id 2 is company 1's
    // account with that number, the same one as in ContaDaEmpresa.
    Pesquisa pesquisa(db::Value("99887-1"));
    botao->click();
    ASSERT_EQ(pesquisa.textos().size(), 1u);
    // The trailing space in the searched text means a filter on a company such as 10 would not
    // match.
    EXPECT_NE(pesquisa.textos()[0].find("CODIGO_EMPRESA = 1 "), std::string::npos);
    EXPECT_EQ(lista_->MainTable.FieldByName("CONTA_COMPENSACAO_DEV").AsInteger(), 2);
}

// Unticking the abatement hides "Tipo Baixa" and locks the cancellation codes, keeping every
// value; the save then still requires the settlement type when the box is ticked again.
TEST_F(PaginaDevolucaoTest, TheAbatementBoxGovernsTypeAndCancellationCodes) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    PaginaDevolucao& pagina = *tela.paginaDevolucao;
    MostraPagina(*pagina.DBCheckBox16);
    auto* tipo = tela.findChild<framework::DBEdit*>(QStringLiteral("dbeTipoBaixaDevolucao"));
    auto* instrucao =
        tela.findChild<framework::DBEdit*>(QStringLiteral("dbeInstrucaoCancelamento"));
    auto* botaoOcorrencia = tela.findChild<QToolButton*>(QStringLiteral("btnOcorrenciaPagar"));
    // Company 1's record starts with the abatement ticked, so the type row is shown and the codes
    // are open.
    ASSERT_TRUE(pagina.DBCheckBox16->isChecked());
    EXPECT_TRUE(tipo->isVisible());
    EXPECT_FALSE(instrucao->isReadOnly());
    EXPECT_TRUE(botaoOcorrencia->isEnabled());

    pagina.DBCheckBox16->click();
    EXPECT_FALSE(tipo->isVisible());
    EXPECT_TRUE(instrucao->isReadOnly());
    EXPECT_FALSE(botaoOcorrencia->isEnabled());
    // Unticking keeps the stored values: the type stays 3 and the instruction stays 5.
    EXPECT_EQ(lista_->MainTable.FieldByName("CODIGO_BAIXA_DEVOLUCAO").AsInteger(), 3);
    EXPECT_EQ(lista_->MainTable.FieldByName("INSTRUCAO_COB_CANCELAMENTO").AsInteger(), 5);

    // The type is cleared while the box is unticked, so ticking it again leaves a ticked abatement
    // with no settlement type.
    tela.Escreve("CODIGO_BAIXA_DEVOLUCAO", db::Value{});
    pagina.DBCheckBox16->click();
    EXPECT_TRUE(tipo->isVisible());
    EXPECT_FALSE(instrucao->isReadOnly());
    Caixas caixas;
    // The save is refused with one box, and the screen stays visible.
    tela.B_Grava->click();
    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_EQ(caixas.vistas()[0].texto,
              QStringLiteral("Se utiliza Abatimento de Título na Devolução, é necessário "
                             "informar o Tipo de Baixa!"));
    EXPECT_TRUE(tela.isVisible());
}

// The show locks the codes of a record that does not use the abatement; "Novo" runs the lock
// again for the new record.
TEST_F(PaginaDevolucaoTest, TheShowAndNovoRunTheLock) {
    // The database row is changed before the screen opens, so the show loads a record with the
    // abatement off.
    executa(
        "UPDATE korva_ven.parametros SET ABATIMENTO_TITULO_DEVOLUCAO = 0 WHERE "
        "CODIGO_EMPRESA = 1");
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    auto* especie = tela.findChild<framework::DBEdit*>(QStringLiteral("dbeEspecieCreditoComissao"));
    auto* tipo = tela.findChild<framework::DBEdit*>(QStringLiteral("dbeTipoBaixaDevolucao"));
    MostraPagina(*especie);
    EXPECT_TRUE(especie->isReadOnly());
    EXPECT_FALSE(tipo->isVisible());

    // Switches the session's company to 4, which has no parameters record, so Novo inserts a
    // record for it.
    executa("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(4); END;");
    Caixas caixas;
    tela.B_Novo->click();
    // Novo must show no box; the new record is in insert state with the box unticked, and the
    // species is still locked.
    for (const CaixaVista& vista : caixas.vistas()) ADD_FAILURE() << vista.texto.toStdString();
    ASSERT_EQ(lista_->MainTable.State(), db::DataSetState::Insert);
    EXPECT_EQ(tela.paginaDevolucao->DBCheckBox16->isChecked(), false);
    EXPECT_TRUE(especie->isReadOnly());
}

// A save stopped because the commission species is missing leaves the species editable, even
// while the abatement's lock holds the cancellation codes: the user corrects it at once.
TEST_F(PaginaDevolucaoTest, TheSpeciesTheSaveAsksForIsEditableWhileTheCodesAreLocked) {
    // The abatement is off, so the codes are locked. An occurrence is set and the species is null,
    // so the save asks for the species.
    executa(
        "UPDATE korva_ven.parametros SET ABATIMENTO_TITULO_DEVOLUCAO = 0, "
        "OCORRENCIA_PAGAR_CANCELAMENTO = 1, ESPECIE_COMISSAO_CANCELAMENTO = NULL WHERE "
        "CODIGO_EMPRESA = 1");
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    auto* especie = tela.findChild<framework::DBEdit*>(QStringLiteral("dbeEspecieCreditoComissao"));
    auto* botao = tela.findChild<QToolButton*>(QStringLiteral("btnEspecieCreditoComissao"));
    auto* ocorrencia = tela.findChild<framework::DBEdit*>(QStringLiteral("dbeOcorrenciaPagar"));
    ASSERT_TRUE(especie && botao && ocorrencia);
    MostraPagina(*especie);
    ASSERT_TRUE(especie->isReadOnly());
    ASSERT_FALSE(botao->isEnabled());
    {
        // This scope ends the first Caixas before the second one is created for the corrected
        // save.
        Caixas caixas;
        tela.B_Grava->click();
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto,
                  QStringLiteral("Não foi configurado a espécie de estorno do conta corrente "
                                 "agente para os casos de devolução com titulo a pagar! "));
        EXPECT_TRUE(tela.isVisible());
    }
    // After the refusal only the species edit and its button are unlocked; the occurrence edit
    // stays read-only.
    EXPECT_FALSE(especie->isReadOnly());
    EXPECT_TRUE(botao->isEnabled());
    EXPECT_TRUE(ocorrencia->isReadOnly()) << "only the control the rule points at";

    Caixas caixas;
    // CDV is a credit species, so its exit passes. The save then runs with no box, the screen
    // closes and the species is stored.
    digita(*especie, QStringLiteral("CDV"));
    sai(*especie);
    tela.B_Grava->click();
    for (const CaixaVista& vista : caixas.vistas()) ADD_FAILURE() << vista.texto.toStdString();
    EXPECT_FALSE(tela.isVisible());
    EXPECT_FALSE(escalar("SELECT ESPECIE_COMISSAO_CANCELAMENTO FROM korva_ven.parametros WHERE "
                         "CODIGO_EMPRESA = 1")
                     .isNull());
}

}  // namespace
}  // namespace korva::parametros::testing
