/*
 * Drives the sales-parameters list screen, TF_ParametrosVenda, against the database of
 * ParametrosDatabaseTest. Each test logs a user on to a company, then opens and shows the screen.
 * It presses buttons or emits grid signals while BoxAnswers and WhenModal answer the message boxes
 * and detail forms that open modally. The checks cover the grid's columns and focus, the usable
 * buttons when no company is permitted, and deleting, altering, adding and abandoning a record.
 * They also cover two queries the screen keeps.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "framework/controls/db_grid.h"
#include "framework/controls/db_lookup_combo_box.h"
#include "modal_helpers.h"
#include "parametros/parametros_venda.h"
#include "parametros/parametros_venda_detalhe.h"
#include "parametros_fixture.h"

namespace korva::parametros {
namespace {

using testing::BoxAnswers;
using testing::ParametrosDatabaseTest;
using testing::WhenModal;

// Predicate for WhenModal: it matches only the detail form, so no other modal window is taken for
// it.
bool isDetail(QWidget* w) {
    return qobject_cast<TF_ParametrosVendaDetalhe*>(w) != nullptr;
}

class ListScreenTest : public ParametrosDatabaseTest {
  protected:
    // The connection is kept in the fixture rather than in a local, so it outlives this call while
    // the screen holds only its raw pointer; a second call replaces it.
    std::unique_ptr<TF_ParametrosVenda> openScreen(const std::string& user, int company = 1) {
        connection_ = logOn(user, company);
        auto screen = std::make_unique<TF_ParametrosVenda>(connection_.get());
        screen->show();
        return screen;
    }

    // A button counts as usable only when it is both visible and enabled; a hidden but enabled
    // button does not count.
    static bool usable(QToolButton* button) { return !button->isHidden() && button->isEnabled(); }

    std::unique_ptr<db::Connection> connection_;
};

TEST_F(ListScreenTest, ShowsTheCompaniesWithTheirNames) {
    auto screen = openScreen("ADMIN");
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Parâmetros Módulo de Vendas"));
    EXPECT_TRUE(screen->MainTable.Active());
    EXPECT_EQ(companies(screen->MainTable), (std::vector<std::int64_t>{1, 2, 3}));

    auto& model = screen->cxGridParametrosDBTV->Model();
    ASSERT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Empresa"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Razão Social"));
    auto* column = screen->findChild<QObject*>(QStringLiteral("cxGridParametrosDBTVRAZAO_SOCIAL"));
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->property("fieldName").toString(), QStringLiteral("RAZAO_SOCIAL"));
    EXPECT_NE(screen->findChild<QWidget*>(QStringLiteral("cxGridParametros")), nullptr);
}

// As on the ERP's toolbars: the list opens in its grid, and Enter or Tab never stop on a
// toolbar button.
TEST_F(ListScreenTest, OpensWithTheFocusInTheGridAndTheToolbarTakesNone) {
    auto screen = openScreen("ADMIN");
    screen->activateWindow();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    EXPECT_EQ(QApplication::focusWidget(), screen->cxGridParametrosDBTV);
    for (QToolButton* button : screen->ToolBar1->findChildren<QToolButton*>()) {
        if (button->objectName().isEmpty()) continue;  // the toolbar's own extension button
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->objectName().toStdString();
    }
    // Enter in the grid must leave the focus there, not move it on to a toolbar button.
    QTest::keyClick(screen->cxGridParametrosDBTV, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen->cxGridParametrosDBTV);
}

TEST_F(ListScreenTest, WithoutPermittedCompaniesOnlyNewLocateAndCloseAreUsable) {
    auto screen = openScreen("SEMEMPRESA");
    // SEMEMPRESA has no permitted company, so the list opens empty.
    EXPECT_TRUE(screen->MainTable.IsEmpty());
    EXPECT_TRUE(usable(screen->btnNovo));
    EXPECT_TRUE(usable(screen->btnLocaliza));
    EXPECT_TRUE(usable(screen->btnSair));
    for (QToolButton* button : {screen->btnAltera, screen->btnExclui, screen->btnFiltro,
                                screen->btnImprime, screen->btnPesquisa}) {
        EXPECT_FALSE(usable(button)) << button->objectName().toStdString();
    }
}

TEST_F(ListScreenTest, AnsweringNoToTheDeleteQuestionKeepsTheRow) {
    auto screen = openScreen("ADMIN");
    ASSERT_TRUE(screen->MainTable.Locate("CODIGO_EMPRESA", db::Value(2)));
    // Answers the question with No and keeps the texts it saw, so the size check below proves that
    // exactly one question was asked.
    BoxAnswers answers({QMessageBox::No});
    screen->btnExcluiClick();
    ASSERT_EQ(answers.texts().size(), 1u);
    EXPECT_EQ(answers.texts()[0], QStringLiteral("Deseja excluir registro?"));
    EXPECT_EQ(companies(screen->MainTable), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 2"),
              db::Value(1));
    // Deleting opens no detail form, so the screen's reference to one stays null.
    EXPECT_TRUE(screen->F_ParametrosVendaDetalhe.isNull());
}

TEST_F(ListScreenTest, AnsweringYesDeletesTheRowAtOnce) {
    auto screen = openScreen("ADMIN");
    ASSERT_TRUE(screen->MainTable.Locate("CODIGO_EMPRESA", db::Value(3)));
    // With Yes the row leaves both the list and the table, with no separate save.
    BoxAnswers answers({QMessageBox::Yes});
    screen->btnExcluiClick();
    EXPECT_EQ(companies(screen->MainTable), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 3"),
              db::Value(0));
}

TEST_F(ListScreenTest, AfterAlteringTheCarrierTheListShowsItsNameFromTheDatabase) {
    auto screen = openScreen("ADMIN");
    ASSERT_TRUE(screen->MainTable.Locate("CODIGO_EMPRESA", db::Value(1)));
    bool detailReferenced = false;
    // This runs while the detail form is modal. It checks that the screen already refers to this
    // same form and that the company chooser is locked for an alteration, then sets the carrier
    // code and saves.
    WhenModal save(isDetail, [&](QWidget* w) {
        auto* detalhe = static_cast<TF_ParametrosVendaDetalhe*>(w);
        detailReferenced = screen->F_ParametrosVendaDetalhe == detalhe;
        EXPECT_FALSE(detalhe->DBLookupComboBox1->isEnabled());
        detalhe->MainTable->FieldByName("SEQUENCIAL_TRANSPORTADORA").SetAsInteger(2);
        detalhe->B_Grava->click();
    });
    screen->btnAlteraClick();
    ASSERT_TRUE(save.ran());
    EXPECT_TRUE(detailReferenced);
    // Once the form has closed, the screen's reference to it is cleared and the list is back in
    // Browse.
    EXPECT_TRUE(screen->F_ParametrosVendaDetalhe.isNull());
    EXPECT_EQ(screen->MainTable.State(), db::DataSetState::Browse);
    ASSERT_TRUE(screen->MainTable.Locate("CODIGO_EMPRESA", db::Value(1)));
    // The carrier name is compared with the database's name for carrier 2, so it must have been
    // read again after the save.
    EXPECT_EQ(screen->MainTable.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").AsVariant(),
              scalar("SELECT RAZAO_SOCIAL FROM korva_ven.transportadora WHERE "
                     "SEQUENCIAL_TRANSPORTADORA = 2"));
}

TEST_F(ListScreenTest, DoubleClickOpensTheSameDetailAsAlter) {
    auto screen = openScreen("ADMIN");
    bool opened = false;
    WhenModal close(isDetail, [&](QWidget* w) {
        opened = true;
        static_cast<TF_ParametrosVendaDetalhe*>(w)->B_Sair->click();
    });
    // Emits the grid's rowChosen signal directly; the detail is left with B_Sair, so nothing is
    // written.
    emit screen->cxGridParametrosDBTV->rowChosen();
    EXPECT_TRUE(opened);
}

TEST_F(ListScreenTest, ANewRecordTakesTheSessionsCompanyAndItsDefaults) {
    // Company 4 has no parameters row yet, so a record for the session's company can be saved
    // beside rows 1 to 3.
    auto screen = openScreen("ADMIN", 4);
    WhenModal save(isDetail, [&](QWidget* w) {
        auto* detalhe = static_cast<TF_ParametrosVendaDetalhe*>(w);
        EXPECT_TRUE(detalhe->DBLookupComboBox1->isEnabled());
        // The chooser opens on the session's company, shown with its code padded as "( 04)".
        EXPECT_TRUE(detalhe->DBLookupComboBox1->currentText().startsWith(QStringLiteral("( 04)")))
            << detalhe->DBLookupComboBox1->currentText().toStdString();
        EXPECT_EQ(detalhe->MainTable->FieldByName("PREFIXO_DOCUMENTO_FUNDEINFRA").AsString(),
                  "FUNDEINFRA / ");
        // Saving forces the chooser's exit rule: the company shown becomes the record's.
        detalhe->DBLookupComboBox1CloseUp();
        // The save validation wants the invoice-cancellation codes and rural-producer series
        // within their range.
        detalhe->Escreve("CODIGO_BAIXA_CANCELAMENTO_NOTA", db::Value(2));
        detalhe->Escreve("CODIGO_INSTRUCAO_CANCELAMENTO", db::Value(2));
        detalhe->Escreve("SERIE_NFE_ENT_PRODUTOR_RURAL", db::Value("920"));
        detalhe->Escreve("SERIE_NFE_SAI_PRODUTOR_RURAL", db::Value("920"));
        detalhe->B_Grava->click();
    });
    screen->btnNovoClick();
    ASSERT_TRUE(save.ran());
    EXPECT_EQ(companies(screen->MainTable), (std::vector<std::int64_t>{1, 2, 3, 4}));
    // The answer never wrote ESPECIE or DIAS_VENCIMENTO_FUNDEINFRA, so "NF" and 20 can only be
    // defaults the new record received.
    EXPECT_EQ(scalar("SELECT ESPECIE FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 4"),
              db::Value("NF"));
    EXPECT_EQ(scalar("SELECT DIAS_VENCIMENTO_FUNDEINFRA FROM korva_ven.parametros WHERE "
                     "CODIGO_EMPRESA = 4"),
              db::Value(20));
}

TEST_F(ListScreenTest, LeavingANewRecordUnsavedListsTheStoredRowsOnly) {
    // Company 5 has no parameters row; No answers any message box raised on leaving, and the list
    // must then hold only the three stored rows.
    auto screen = openScreen("ADMIN", 5);
    BoxAnswers answers({QMessageBox::No});
    WhenModal leave(
        isDetail, [&](QWidget* w) { static_cast<TF_ParametrosVendaDetalhe*>(w)->B_Sair->click(); });
    screen->btnNovoClick();
    ASSERT_TRUE(leave.ran());
    EXPECT_EQ(screen->MainTable.State(), db::DataSetState::Browse);
    EXPECT_EQ(companies(screen->MainTable), (std::vector<std::int64_t>{1, 2, 3}));
}

TEST_F(ListScreenTest, MethodMBillingFollowsTheConfiguration) {
    auto screen = openScreen("ADMIN");
    // The two answers differ on the same open screen after each UPDATE, so
    // Fn_CalculoFaturamentoMetodoM reads the configuration on every call.
    exec("UPDATE korva.config_korva SET CALCULO_FATURAMENTO = 'METODO_M'");
    EXPECT_TRUE(screen->Fn_CalculoFaturamentoMetodoM());
    exec("UPDATE korva.config_korva SET CALCULO_FATURAMENTO = 'NORMAL'");
    EXPECT_FALSE(screen->Fn_CalculoFaturamentoMetodoM());
}

TEST_F(ListScreenTest, TheReturnsNoteFollowsTheCurrentCompany) {
    auto screen = openScreen("ADMIN");
    ASSERT_TRUE(screen->MainTable.Locate("CODIGO_EMPRESA", db::Value(2)));
    screen->Q_ObservacaoBloqueioDevolucao.Open();
    const auto& param = screen->Q_ObservacaoBloqueioDevolucao.ParamByName("CODIGO_EMPRESA");
    // The company parameter is bound as a float and takes the current row's company, 2, so only
    // that company's note row comes back.
    EXPECT_EQ(param.DataType(), db::DataType::Float);
    EXPECT_EQ(param.AsFloat(), 2.0);
    ASSERT_EQ(screen->Q_ObservacaoBloqueioDevolucao.RecordCount(), 1);
    EXPECT_EQ(screen->Q_ObservacaoBloqueioDevolucao.FieldByName("CODIGO_EMPRESA").AsInteger(), 2);
}

}  // namespace
}  // namespace korva::parametros
