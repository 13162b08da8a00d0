// The page "Pedido": the price-table filter's check, the cancellation hour, the agent
// exceptions, the delivery-date week, the typing-hour exceptions and their dialog.

#include "parametros/pages/comercial_logistica/pagina_pedido.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "db/field.h"
#include "db/query.h"
#include "detalhe_fixture.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_grid.h"
#include "framework/controls/db_radio_group.h"
#include "parametros/pages/comercial_logistica/parametros_venda_detalhe_excecoes_horario.h"
#include "parametros/pages/comercial_logistica/pedido_data_entrega.h"
#include "parametros/pages/comercial_logistica/pedido_forma_expedicao.h"
#include "parametros/pages/comercial_logistica/pedido_horario_digitacao.h"
#include "parametros/patterns/grade_companheira.h"

namespace korva::parametros::testing {
namespace {

using QuandoExcecaoHorario = QuandoModal<TF_ParametrosVendaDetalheExcecoesHorario>;

// Adds to the detail fixture shortcuts to reach the Pedido page and to read a column of the list's
// current record, which is where the tests see what the page has written before any save.
class PaginaPedidoTest : public DetalheTest {
  protected:
    PaginaPedido& pagina() { return *detalhe_->paginaPedido; }
    // TabSheet7 is made current before the inner page control so the sub-page is actually shown,
    // and processEvents lets the show handlers run before the test acts on its widgets.
    void mostra(QWidget* subPagina) {
        detalhe_->PageControl1->setCurrentWidget(detalhe_->TabSheet7);
        pagina().pgPedidos->setCurrentWidget(subPagina);
        QApplication::processEvents();
    }
    // Reads from lista_'s MainTable, not from a query of its own, so an unsaved edit of the detail
    // is seen here while the database still holds the old value.
    db::Value coluna(const char* nome) { return lista_->MainTable.FieldByName(nome).AsVariant(); }
};

// Company 1 starts with the decentralized price table on; clearing it is the case that makes the
// numbers of every company collide.
TEST_F(PaginaPedidoTest, ThePriceTableCheckRunsOnTheUsersClickOnly) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    mostra(pagina().tabTabelaPreco);
    framework::DBCheckBox& caixa = *pagina().chkTabelaPrecoDescentralizada;
    ASSERT_TRUE(caixa.isChecked());
    {
        // Cleared, the numbers of every company count: table 100 exists in companies 1 and 2.
        Caixas caixas;
        // Caixas records the message boxes shown while it lives, so the one warning raised by this
        // click is the only entry in vistas().
        caixa.click();
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].titulo, QStringLiteral(".:: Advertência ::."));
        EXPECT_TRUE(
            caixas.vistas()[0].texto.contains(QStringLiteral("-> 100 - Tabela Padrão Goiás")));
        // The box keeps its new state; the save checks again.
        EXPECT_FALSE(caixa.isChecked());
        EXPECT_EQ(coluna("TABELA_PRECO_DESCENTRALIZADA").toInt(), 0);
    }
    {
        Caixas caixas;
        // Writing the field through Escreve, on and then off, must raise no box: the check is
        // bound to the user's click, not to the field's change, and qWait lets any queued handler
        // run before vistas() is read.
        tela.Escreve("TABELA_PRECO_DESCENTRALIZADA", db::Value(1));
        tela.Escreve("TABELA_PRECO_DESCENTRALIZADA", db::Value(0));
        QTest::qWait(50);
        EXPECT_TRUE(caixas.vistas().empty());
    }
}

// One hour typed into the cancellation edit: digitado is the raw keys, valida whether the page
// accepts it, and fracao the stored value as a fraction of a day, e.g. "0730" is 7.5 / 24 =
// 0.3125.
struct CasoHora {
    const char* digitado;
    bool valida;
    double fracao;
};

// Lets the test runner name each instance by the text typed instead of by the struct's bytes.
void PrintTo(const CasoHora& c, std::ostream* os) {
    *os << "\"" << c.digitado << "\"";
}

class HoraCancelamentoTest : public PaginaPedidoTest,
                             public ::testing::WithParamInterface<CasoHora> {};

TEST_P(HoraCancelamentoTest, AnInvalidHourKeepsTheFocusAValidOneStoresItsDayFraction) {
    const CasoHora& caso = GetParam();
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    // The hour edit is only enabled while CANCELAR_AUT_PEDIDOS is 1, so the field is written
    // before the edit is reached.
    tela.Escreve("CANCELAR_AUT_PEDIDOS", db::Value(1));
    mostra(pagina().tabCancelamentoPedido);
    framework::DBEdit& edit = *pagina().edtHorarioCancelamentoPedido;
    ASSERT_TRUE(edit.isEnabled());
    // Kept so a refused hour can be shown to leave the column exactly as it was.
    const double antes = coluna("HR_EXECUCAO_JOB_CANCEL_PEDIDO").toDouble();
    Caixas caixas;
    digita(edit, QString::fromUtf8(caso.digitado));
    // The hour is checked on leaving the edit, so a refused one must pull the focus back instead
    // of letting sai move it.
    sai(edit);
    if (caso.valida) {
        EXPECT_TRUE(caixas.vistas().empty());
        EXPECT_NEAR(coluna("HR_EXECUCAO_JOB_CANCEL_PEDIDO").toDouble(), caso.fracao, 1e-9);
    } else {
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto,
                  QStringLiteral("Atenção! Hora Inválida. Por favor verifique."));
        EXPECT_EQ(tela.focusWidget(), &edit);
        EXPECT_NEAR(coluna("HR_EXECUCAO_JOB_CANCEL_PEDIDO").toDouble(), antes, 1e-9);
    }
}

// "2359" is 23/24 + 59/1440, about 0.99931; "2400" is refused for its hour and "1260" for its
// minutes, each with 0 as an unused fraction.
INSTANTIATE_TEST_SUITE_P(Horas, HoraCancelamentoTest,
                         ::testing::Values(CasoHora{"0730", true, 0.3125},
                                           CasoHora{"2359", true, 23.0 / 24 + 59.0 / 1440},
                                           CasoHora{"2400", false, 0}, CasoHora{"1260", false, 0}));

// Company 1 already excepts agent 2; adding agent 1 must write its row at once and an edit of the
// row must reach the table on each Post.
TEST_F(PaginaPedidoTest, AgentExceptionsAreWrittenAfterEachPost) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    tela.Escreve("CANCELAR_AUT_PEDIDOS", db::Value(1));
    mostra(pagina().tabCancelamentoPedido);
    {
        // Pesquisa answers the search dialog with agent 1 and records which codes the dialog was
        // offered.
        Pesquisa pesquisa(db::Value(1));
        Caixas caixas;
        pagina().btnAdicionarExcecaoAgente->click();
        EXPECT_TRUE(caixas.vistas().empty());
        // The agent already excepted (2) is not offered.
        EXPECT_EQ(pesquisa.oferecidos(), (std::vector<std::string>{"1"}));
    }
    const std::string dias =
        "SELECT DIAS_CANCELAMENTO FROM korva_ven.parametros_excecao_agente_can WHERE "
        "CODIGO_EMPRESA = 1 AND CODIGO_REPRESENTANTE = 1";
    // The added row starts with 0 cancellation days, read straight from the table while the record
    // is still unsaved.
    EXPECT_EQ(escalar(dias), db::Value(0));

    // Typed in the grid's editable cell and posted: written at once.
    GradeCompanheiraLigada& excecoes = *pagina().Q_ExcecaoPorAgenteVendas;
    // Locate makes agent 1 the current row, so CurrentRow below points at its cell.
    ASSERT_TRUE(excecoes.Query.Locate("CODIGO_REPRESENTANTE", db::Value(1)));
    framework::DBGrid& grade = *excecoes.Grade();
    const int colunaDias = grade.Model().ColumnOf(QStringLiteral("DIAS_CANCELAMENTO"));
    const int colunaNome = grade.Model().ColumnOf(QStringLiteral("NOME_FANTASIA"));
    const QModelIndex celula = grade.model()->index(grade.Model().CurrentRow(), colunaDias);
    // Only the days column is typed into; the agent's name column is shown but refuses edits.
    EXPECT_FALSE(grade.model()->flags(grade.model()->index(0, colunaNome)) & Qt::ItemIsEditable);
    ASSERT_TRUE(grade.model()->setData(celula, QStringLiteral("12"), Qt::EditRole));
    excecoes.Query.Post();
    EXPECT_EQ(escalar(dias), db::Value(12));

    // Leaving without saving keeps them.
    Caixas caixas({QMessageBox::No});
    tela.B_Sair->click();
    EXPECT_EQ(escalar(dias), db::Value(12));
}

// Company 2 has no delivery-date rules: turning them on creates the general week, a region then
// gets its own copy, and editing that copy fills the paired columns.
TEST_F(PaginaPedidoTest, TheDefaultWeekIsCreatedCopiedToARegionAndEditedWithItsDerivedColumns) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(2);
    mostra(pagina().tabDataEntrega);
    PedidoDataEntrega& data = *pagina().DataEntrega;
    ASSERT_FALSE(data.ckbValidarDataEntregaPedido->isChecked());
    // Without the validation on, no region exception can be added.
    EXPECT_FALSE(data.btnAdicionarExcecaoRegiaoVenda->isEnabled());

    // One row per weekday is created for the general version, with no region and no product line.
    data.ckbValidarDataEntregaPedido->click();
    const std::string geral =
        "SELECT COUNT(*) FROM korva_ven.parametros_dt_entrega_ped WHERE CODIGO_EMPRESA = 2 AND "
        "SEQUENCIAL_REGIAO_VENDA IS NULL AND SEQUENCIAL_LINHA IS NULL";
    EXPECT_EQ(escalar(geral), db::Value(7));
    // Concatenating both counts checks day 7's defaults, 2 and 3 days, in one value.
    EXPECT_EQ(escalar("SELECT ATE_NUMERO_DIAS || '/' || APOS_NUMERO_DIAS FROM "
                      "korva_ven.parametros_dt_entrega_ped WHERE CODIGO_EMPRESA = 2 AND "
                      "DIA_SEMANA = 7"),
              db::Value("2/3"));
    ASSERT_EQ(data.tabControlDataEntrega->count(), 1);
    EXPECT_EQ(data.tabControlDataEntrega->tabText(0), QStringLiteral("Geral"));
    EXPECT_EQ(data.Q_TabelaHorariosDataEntrega.RecordCount(), 7);
    EXPECT_TRUE(data.rdgTipoValidacaoData->isEnabled());

    // Copied to a region: its own version, selected; "Forma de Exceção" is then locked.
    tela.Escreve("TIPO_VALIDACAO_DATA_ENTREGA", db::Value("R"));
    {
        // The search answers with region 3; the region's seven rows are copied from the general
        // week.
        Pesquisa pesquisa(db::Value(3));
        Caixas caixas;
        data.btnAdicionarExcecaoRegiaoVenda->click();
        EXPECT_TRUE(caixas.vistas().empty());
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM korva_ven.parametros_dt_entrega_ped WHERE "
                      "CODIGO_EMPRESA = 2 AND SEQUENCIAL_REGIAO_VENDA = 3"),
              db::Value(7));
    ASSERT_EQ(data.tabControlDataEntrega->count(), 2);
    EXPECT_EQ(data.tabControlDataEntrega->currentIndex(), 1);
    EXPECT_EQ(data.tabControlDataEntrega->tabText(1), QStringLiteral("Anápolis e Entorno"));
    EXPECT_EQ(data.VersaoAtual().regiao, 3);
    EXPECT_FALSE(data.rdgTipoValidacaoData->isEnabled());
    EXPECT_TRUE(data.btnExcluirExcecaoRegiaoVenda->isEnabled());
    // The copy is done without ending the list record's edit, so the main save is still pending.
    EXPECT_EQ(lista_->MainTable.State(), db::DataSetState::Edit);

    // Monday of the region typed in the grid: the second rule follows the first.
    framework::DBGrid& grade = *data.cxgTabelaHorariosDataEntrega;
    // Types into row 1 of the grid, the Monday row matched below by DIA_SEMANA = 2, through the
    // real cell editor: selectAll replaces the old text and Return commits it; the column is found
    // by field name so the grid's column order does not matter.
    auto digitaCelula = [&](const char* campo, const QString& texto) {
        const QModelIndex celula =
            grade.model()->index(1, grade.Model().ColumnOf(QString::fromUtf8(campo)));
        grade.setCurrentIndex(celula);
        grade.edit(celula);
        auto* editor = grade.viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits and closes the editor from the event loop.
        QTest::qWait(50);
    };
    // "1830" is stored as 18.5 / 24, about 0.77083 of a day, in ATE_HORARIO, and APOS_HORARIO is
    // given the same value.
    digitaCelula("DESC_ATE_HORARIO", QStringLiteral("1830"));
    digitaCelula("ATE_NUMERO_DIAS", QStringLiteral("2"));
    db::Query linha(&sessao_->DBXConnection);
    linha.SetSQLText(
        "SELECT ATE_HORARIO, APOS_HORARIO, ATE_NUMERO_DIAS, APOS_NUMERO_DIAS FROM "
        "korva_ven.parametros_dt_entrega_ped WHERE CODIGO_EMPRESA = 2 AND "
        "SEQUENCIAL_REGIAO_VENDA = 3 AND DIA_SEMANA = 2");
    linha.Open();
    // The written row is read back from the database, so these checks prove the grid's edit was
    // posted, not only held in the grid.
    EXPECT_NEAR(linha.FieldByName("ATE_HORARIO").AsFloat(), 18.5 / 24, 1e-9);
    EXPECT_NEAR(linha.FieldByName("APOS_HORARIO").AsFloat(), 18.5 / 24, 1e-9);
    EXPECT_EQ(linha.FieldByName("ATE_NUMERO_DIAS").AsInteger(), 2);
    // Three days is one more than the 2 typed, the same gap as day 7's default 2/3.
    EXPECT_EQ(linha.FieldByName("APOS_NUMERO_DIAS").AsInteger(), 3);
    // The general week is untouched.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM korva_ven.parametros_dt_entrega_ped WHERE "
                      "CODIGO_EMPRESA = 2 AND SEQUENCIAL_REGIAO_VENDA IS NULL AND ATE_NUMERO_DIAS "
                      "= 1"),
              db::Value(6));
}

// Company 1 has the validation on with a general week and a product line's week, 7 rows each, 14
// in all.
TEST_F(PaginaPedidoTest, DecliningTheDeactivationKeepsTheWeekAndTheOtherEdits) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    mostra(pagina().tabDataEntrega);
    PedidoDataEntrega& data = *pagina().DataEntrega;
    ASSERT_TRUE(data.ckbValidarDataEntregaPedido->isChecked());
    ASSERT_EQ(data.tabControlDataEntrega->count(), 2);  // "Geral" and the line's version
    // An unrelated edit made first must survive the declined deactivation.
    tela.Escreve("PERCENTUAL_LIMITE_TROCA", db::Value(9.5));
    // No declines the deletion the unchecking asks about.
    Caixas caixas({QMessageBox::No});
    data.ckbValidarDataEntregaPedido->click();
    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::Warning);
    EXPECT_EQ(caixas.vistas()[0].texto,
              QStringLiteral("Atenção! Está operação irá excluir toda a parametrização de Data "
                             "Entrega. Deseja continuar?"));
    // Declining puts the box back and leaves both the column and the record's edit state as they
    // were.
    EXPECT_TRUE(data.ckbValidarDataEntregaPedido->isChecked());
    EXPECT_EQ(coluna("VALIDAR_DATA_ENTREGA_PEDIDO").toInt(), 1);
    EXPECT_EQ(lista_->MainTable.State(), db::DataSetState::Edit);
    EXPECT_EQ(coluna("PERCENTUAL_LIMITE_TROCA"), db::Value(9.5));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM korva_ven.parametros_dt_entrega_ped WHERE "
                      "CODIGO_EMPRESA = 1"),
              db::Value(14));
}

// One save of the typing-hour exception dialog: regraAtiva says whether the rule stays on, inicial
// and final are day fractions or an empty value for an hour left unset, and mensagem with icone is
// the first box expected.
struct CasoExcecao {
    const char* nome;
    bool regraAtiva;
    db::Value inicial;
    db::Value final;
    const char* mensagem;  // "" when the row is accepted
    QMessageBox::Icon icone;
};

void PrintTo(const CasoExcecao& caso, std::ostream* os) {
    *os << caso.nome;
}

// Cases follow the order of the dialog's checks: no start, no end, end before start, equal hours;
// 0.25 is 06:00 and 0.5 is 12:00. With the rule off, equal hours are accepted.
const CasoExcecao kCasosExcecao[] = {
    {"SemHoras",
     true,
     {},
     {},
     "Foi ativado a regra de horário para digitação de pedidos, e o Horário Inicial não foi "
     "configurado, por favor verifique!",
     QMessageBox::Warning},
    {"SemFinal",
     true,
     0.25,
     {},
     "Foi ativado a regra de horário para digitação de pedidos, e o Horário Final não foi "
     "configurado, por favor verifique!",
     QMessageBox::Warning},
    {"FinalAntes", true, 0.5, 0.25,
     "Hora inicial não pode ser maior que hora final. Por favor verifique!", QMessageBox::Critical},
    {"Iguais", true, 0.5, 0.5,
     "Horário Inicial e Horário Final não podem ser iguais. Por favor verifique!",
     QMessageBox::Critical},
    {"Valida", true, 0.25, 0.5, "", QMessageBox::NoIcon},
    {"IguaisSemRegra", false, 0.5, 0.5, "", QMessageBox::NoIcon},
};

class ExcecaoHorarioTest : public PaginaPedidoTest,
                           public ::testing::WithParamInterface<CasoExcecao> {};

// Each case fills the dialog's row, saves it, and checks either the first refusal box or the one
// written row.
TEST_P(ExcecaoHorarioTest, TheDialogsChecksRunInOrder) {
    const CasoExcecao& caso = GetParam();
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    mostra(pagina().tabHorarioDigitacao);
    PedidoHorarioDigitacao& horario = *pagina().HorarioDigitacao;
    ASSERT_TRUE(horario.dbchkAtivaHorario->isChecked());
    ASSERT_TRUE(horario.btnIncluiExcecaoHorario->isEnabled());
    // Writing 0 switches the rule off, which also disables the page's buttons.
    if (!caso.regraAtiva) tela.Escreve("ATIVA_HORARIO_PEDIDOS", db::Value(0));
    Caixas caixas({QMessageBox::Ok, QMessageBox::No});
    // Runs when the exception dialog opens modally; the row is filled through its fields as the
    // dialog's editors would.
    QuandoExcecaoHorario passo([&](TF_ParametrosVendaDetalheExcecoesHorario& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Detalhe Exceções"));
        db::Query& linha = *d.MainTable;
        linha.FieldByName("USUARIO").SetAsString("CONSULTA");
        linha.FieldByName("HORARIO_INICIAL").SetAsVariant(caso.inicial);
        linha.FieldByName("HORARIO_FINAL").SetAsVariant(caso.final);
        d.B_Grava->click();
        // A refused save leaves the dialog open, so it is closed by its exit button; an accepted
        // one has already closed it.
        if (d.isVisible()) d.B_Sair->click();
    });
    if (caso.regraAtiva) {
        horario.btnIncluiExcecaoHorario->click();
    } else {
        // With the rule off the buttons are off too; the dialog is opened as the button would.
        horario.btnIncluiExcecaoHorarioClick();
    }
    // Proves the dialog was opened, so an empty vistas() below is not just a dialog that never
    // ran.
    ASSERT_TRUE(passo.rodou());
    const db::Value gravadas = escalar(
        "SELECT COUNT(*) FROM korva_ven.usuario_excecao_horario WHERE USUARIO = 'CONSULTA'");
    // An empty mensagem marks a case whose row must be saved.
    if (*caso.mensagem == '\0') {
        EXPECT_TRUE(caixas.vistas().empty());
        EXPECT_EQ(gravadas, db::Value(1));
        EXPECT_TRUE(
            horario.Q_ExcecoesUsuarioPedidos->Query.Locate("USUARIO", db::Value("CONSULTA")));
    } else {
        // Leaving a refused dialog may ask more questions; only the first box is the check's
        // refusal.
        ASSERT_GE(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(caixas.vistas()[0].icone, caso.icone);
        EXPECT_EQ(gravadas, db::Value(0));
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, ExcecaoHorarioTest, ::testing::ValuesIn(kCasosExcecao),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(PaginaPedidoTest, ANewRecordsTypingHourExceptionWithARuleBrokenAddsNothing) {
    // Sets company 4 in the session's package so the new record belongs to a company with no
    // parameters yet.
    executa("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(4); END;");
    lista_ = std::make_unique<TF_ParametrosVenda>(&sessao_->DBXConnection);
    lista_->show();
    bool dialogoAberto = false;
    Caixas caixas({QMessageBox::Ok, QMessageBox::No});
    QuandoDetalhe passo([&](TF_ParametrosVendaDetalhe& tela) {
        tela.DBLookupComboBox1CloseUp();
        PreencheExigidosDoRegistroNovo(tela);
        // The cancellation job switched on without its hour: the save's validation refuses.
        tela.Escreve("CANCELAR_AUT_PEDIDOS", db::Value(1));
        tela.Escreve("ATIVA_HORARIO_PEDIDOS", db::Value(1));
        PedidoHorarioDigitacao& horario = *tela.paginaPedido->HorarioDigitacao;
        QuandoExcecaoHorario dialogo([&](TF_ParametrosVendaDetalheExcecoesHorario& d) {
            dialogoAberto = true;
            d.B_Sair->click();
        });
        // Adding an exception on a new record first needs the record saved; the save's validation
        // refuses, so the dialog never opens.
        horario.btnIncluiExcecaoHorario->click();
        QTest::qWait(50);
        // The refused save leaves the new record in Insert, not posted.
        EXPECT_EQ(tela.MainTable->State(), db::DataSetState::Insert);
        tela.B_Sair->click();
    });
    lista_->btnNovoClick();
    ASSERT_TRUE(passo.rodou());
    EXPECT_FALSE(dialogoAberto);
    ASSERT_GE(caixas.vistas().size(), 1u);
    EXPECT_EQ(caixas.vistas()[0].texto,
              QStringLiteral("É necessário informar o horário para o cancelamento dos pedidos! "
                             "Verifique a Aba Pedido."));
    // Neither the parameters record nor any exception of company 4 reaches the database.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 4"),
              db::Value(0));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM korva_ven.usuario_excecao_horario WHERE "
                      "CODIGO_EMPRESA = 4"),
              db::Value(0));
}

// The named buttons of the page that are enabled: in consult mode, none may be.
std::vector<std::string> botoesHabilitados(QWidget& pagina) {
    // Tool buttons without an object name are skipped, so only the page's named controls are
    // reported.
    std::vector<std::string> nomes;
    for (QToolButton* botao : pagina.findChildren<QToolButton*>()) {
        if (!botao->objectName().isEmpty() && botao->isEnabled()) {
            nomes.push_back(botao->objectName().toStdString());
        }
    }
    return nomes;
}

// A user without the alter right: whatever the user clicks on the page (tabs, check boxes),
// no add, remove or modify button comes on, and nothing is written.
TEST_F(PaginaPedidoTest, InConsultModeNoClickEnablesAWritingButton) {
    // CONSULTA lacks the alter right, so the detail opens read-only.
    entraComo("CONSULTA");
    lista_ = std::make_unique<TF_ParametrosVenda>(&sessao_->DBXConnection);
    lista_->show();
    ASSERT_TRUE(lista_->MainTable.Locate("CODIGO_EMPRESA", db::Value(1)));
    const std::string semanas =
        "SELECT COUNT(*) FROM korva_ven.parametros_dt_entrega_ped WHERE CODIGO_EMPRESA = 1";
    const db::Value semanasAntes = escalar(semanas);
    // Yes to any question: a deactivation asked about would delete the week.
    Caixas caixas({QMessageBox::Yes});
    QuandoDetalhe passo([&](TF_ParametrosVendaDetalhe& tela) {
        // Read-only from its activation on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return tela.SavedObjectsCount() > 1; }));
        PaginaPedido& pedido = *tela.paginaPedido;
        PedidoDataEntrega& data = *pedido.DataEntrega;
        auto clica = [](QAbstractButton* caixa) {
            caixa->click();
            QApplication::processEvents();
        };
        auto abaDaSemana = [&](int indice) {
            QTabBar& abas = *data.tabControlDataEntrega;
            QTest::mouseClick(&abas, Qt::LeftButton, {}, abas.tabRect(indice).center());
            QApplication::processEvents();
        };
        // Each action runs twice, so every check box is both cleared and set and both week tabs
        // are visited, with the enabled buttons checked after each step.
        const struct {
            const char* acao;
            QWidget* subPagina;
            std::function<void()> faz;
        } acoes[] = {
            {"aba da linha de produto", pedido.tabDataEntrega, [&] { abaDaSemana(1); }},
            {"aba Geral", pedido.tabDataEntrega, [&] { abaDaSemana(0); }},
            {"Ativar desmarcada", pedido.tabDataEntrega,
             [&] { clica(data.ckbValidarDataEntregaPedido); }},
            {"Ativar marcada", pedido.tabDataEntrega,
             [&] { clica(data.ckbValidarDataEntregaPedido); }},
            {"cancelamento automático marcado", pedido.tabCancelamentoPedido,
             [&] { clica(pedido.chkCancelarAutPedidos); }},
            {"cancelamento automático desmarcado", pedido.tabCancelamentoPedido,
             [&] { clica(pedido.chkCancelarAutPedidos); }},
            {"regra de horário desmarcada", pedido.tabHorarioDigitacao,
             [&] { clica(pedido.HorarioDigitacao->dbchkAtivaHorario); }},
            {"regra de horário marcada", pedido.tabHorarioDigitacao,
             [&] { clica(pedido.HorarioDigitacao->dbchkAtivaHorario); }},
            {"forma de expedição desbloqueada", pedido.tabFormaExpedicao,
             [&] { clica(pedido.FormaExpedicao->dbchk_bloqueia_formaexpedicao); }},
            {"forma de expedição bloqueada", pedido.tabFormaExpedicao,
             [&] { clica(pedido.FormaExpedicao->dbchk_bloqueia_formaexpedicao); }},
        };
        tela.PageControl1->setCurrentWidget(tela.TabSheet7);
        for (const auto& acao : acoes) {
            pedido.pgPedidos->setCurrentWidget(acao.subPagina);
            QApplication::processEvents();
            acao.faz();
            // The action's text names the failing step in the test's output.
            EXPECT_EQ(botoesHabilitados(*tela.TabSheet7), std::vector<std::string>{}) << acao.acao;
        }
        // Both week tabs remain, so no click removed the product line's version.
        EXPECT_EQ(data.tabControlDataEntrega->count(), 2);
        // The grids typed into take no typing either.
        EXPECT_TRUE(data.cxgTabelaHorariosDataEntrega->ReadOnly());
        EXPECT_TRUE(pedido.Q_ExcecaoPorAgenteVendas->Grade()->ReadOnly());
        tela.B_Sair->click();
    });
    lista_->btnAlteraClick();
    ASSERT_TRUE(passo.rodou());
    // A click on a check box of the record is refused with the reason, nothing else is asked.
    for (const CaixaVista& caixa : caixas.vistas()) {
        EXPECT_EQ(caixa.texto, QStringLiteral("Usuário sem permissão para alterar registros."));
    }
    // The week's row count is unchanged, so no action deleted or added rules.
    EXPECT_EQ(escalar(semanas), semanasAntes);
}

// The database refuses the new shipping-form user: the user is told why, and neither the
// database nor the list keeps a trace of the attempt; the next add goes through.
TEST_F(PaginaPedidoTest, ARefusedShippingFormUserShowsTheDatabasesTextAndLeavesNothing) {
    // Company 1 starts with one shipping-form user.
    abreAlteracao(1);
    mostra(pagina().tabFormaExpedicao);
    PedidoFormaExpedicao& forma = *pagina().FormaExpedicao;
    ASSERT_TRUE(forma.btnIncluiUsuarioFormaExpedicao->isEnabled());
    db::Query& usuarios = forma.Q_UsuarioFormaExpedicao->Query;
    ASSERT_EQ(usuarios.RecordCount(), 1);
    // Another company's row holds the id the sequence gives next: the insert breaks the key.
    const db::Value proximo =
        escalar("SELECT KORVA_VEN.SQ_USUARIO_FORMA_EXPEDICAO.NEXTVAL + 1 FROM DUAL");
    executa(
        "INSERT INTO KORVA_VEN.USUARIO_FORMA_EXPEDICAO (ID_USUARIO_FORMA_EXPEDICAO, "
        "CODIGO_EMPRESA, USUARIO) VALUES (" +
        proximo.toText() + ", 2, 'PNOGUEIRA')");
    const std::string daEmpresa =
        "SELECT COUNT(*) FROM korva_ven.usuario_forma_expedicao WHERE CODIGO_EMPRESA = 1";
    {
        Pesquisa pesquisa(db::Value("MSOUZA"));
        Caixas caixas;
        forma.btnIncluiUsuarioFormaExpedicao->click();
        // The search dialog was shown once and answered with the user to add.
        ASSERT_EQ(pesquisa.textos().size(), 1u);
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::Critical);
        EXPECT_EQ(caixas.vistas()[0].texto,
                  QStringLiteral("ORA-00001: restrição exclusiva "
                                 "(KORVA_VEN.PK_USUARIO_FORMA_EXPEDICAO) violada"));
    }
    // After the refusal the company still has one user, no transaction is left open, the query is
    // back in Browse with nothing pending, and the list record is still in Edit.
    EXPECT_EQ(escalar(daEmpresa), db::Value(1));
    EXPECT_FALSE(sessao_->DBXConnection.InTransaction());
    EXPECT_EQ(usuarios.State(), db::DataSetState::Browse);
    EXPECT_FALSE(usuarios.UpdatesPending());
    EXPECT_EQ(usuarios.RecordCount(), 1);
    EXPECT_FALSE(usuarios.Locate("USUARIO", db::Value("MSOUZA")));
    EXPECT_EQ(lista_->MainTable.State(), db::DataSetState::Edit);

    // With the id free again the same user is added, once: nothing of the refused attempt
    // is written along with it.
    executa("DELETE FROM KORVA_VEN.USUARIO_FORMA_EXPEDICAO WHERE ID_USUARIO_FORMA_EXPEDICAO = " +
            proximo.toText());
    {
        Pesquisa pesquisa(db::Value("MSOUZA"));
        Caixas caixas;
        forma.btnIncluiUsuarioFormaExpedicao->click();
        EXPECT_TRUE(caixas.vistas().empty());
    }
    // One row is added for the user, with no leftover row from the refused attempt.
    EXPECT_EQ(escalar(daEmpresa), db::Value(2));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM korva_ven.usuario_forma_expedicao WHERE USUARIO = "
                      "'MSOUZA'"),
              db::Value(1));
    EXPECT_EQ(usuarios.RecordCount(), 2);
    EXPECT_TRUE(usuarios.Locate("USUARIO", db::Value("MSOUZA")));
}

}  // namespace
}  // namespace korva::parametros::testing
