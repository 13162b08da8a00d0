/*
 * Drives the list forms TCF_EntryGridXE, TCF_Consult_FormXE and TCF_Single_FormXE over the demo
 * session, checking their captions and hints, which toolbar buttons are enabled for the rows the
 * main query holds, how the grid follows the query's current row, and how Enter moves focus.
 * ColumnFlagsTest opens a cached-updates query, marks its key and field flags with SetFlagKey and
 * SetFlagField, and then checks which columns an update uses to find its row and which it writes.
 * Rows are added with addRow before each form or query is opened.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/query.h"
#include "fixture.h"
#include "framework/column_flags.h"
#include "framework/controls/db_grid.h"
#include "framework/forms/consult_form.h"
#include "framework/forms/entry_grid.h"
#include "framework/forms/toolbar_button.h"

namespace korva::framework {
namespace {

class ListFormTest : public testing::DemoSession {
  protected:
    // Replaces the main query's text with a fixed select whose WHERE is the caller's condition and
    // opens it, so the condition decides whether the form sees rows ("1=0" gives none) before the
    // buttons are checked.
    void open(TCF_EntryGridXE& form, const std::string& where) {
        form.MainTable.SetSQLText(
            "SELECT ID_MODELO_DOCUMENTO, NOME FROM KORVA.MODELO_DOCUMENTO WHERE " + where);
        form.MainTable.Open();
    }
    // Maps each toolbar button's object name to whether it is enabled, so a test compares the
    // whole set in one EXPECT_EQ; btnPesquisa is not part of the set.
    static std::map<QString, bool> usable(TCF_EntryGridXE& form) {
        std::map<QString, bool> result;
        for (QToolButton* b : {form.btnNovo, form.btnAltera, form.btnExclui, form.btnLocaliza,
                               form.btnFiltro, form.btnImprime, form.btnSair}) {
            result[b->objectName()] = b->isEnabled();
        }
        return result;
    }
};

TEST_F(ListFormTest, ButtonsCarryTheirCaptionsAndHints) {
    TCF_EntryGridXE form(&connection_);
    const std::vector<std::tuple<QToolButton*, QString, QString>> expected = {
        {form.btnNovo, "&Novo", "Cria um novo registro"},
        {form.btnAltera, "&Altera", "Altera o registro corrente"},
        {form.btnExclui, "&Exclui", "Exclui o registro corrente"},
        {form.btnLocaliza, "&Localiza", "Localiza um registro"},
        {form.btnPesquisa, "&Pesquisa", "Localiza um registro"},
        {form.btnFiltro, "&Filtro", "Filtra os dados"},
        {form.btnImprime, "&Imprime", "Imprime relatório de conferência"},
        {form.btnSair, "&Sair", "Fechar a janela"},
    };
    for (const auto& [button, caption, hint] : expected) {
        EXPECT_EQ(button->text(), caption);
        EXPECT_EQ(button->toolTip(), hint);
    }
    // btnPesquisa carries its caption and hint but is not visible on ToolBar1, and the Localizar
    // and LimparFiltro items start hidden.
    EXPECT_FALSE(BotaoVisivel(*form.ToolBar1, *form.btnPesquisa));
    EXPECT_FALSE(form.Localizar->isVisible());
    EXPECT_FALSE(form.LimparFiltro->isVisible());
    EXPECT_EQ(form.objectName(), QStringLiteral("TCF_EntryGridXE"));
}

TEST_F(ListFormTest, EmptyQueryLeavesOnlyNovoLocalizaAndSairUsable) {
    TCF_EntryGridXE form(&connection_);
    open(form, "1=0");
    // With no rows, the row operations (Altera, Exclui, Imprime) are disabled while Novo,
    // Localiza, Filtro and Sair stay usable.
    const std::map<QString, bool> expected = {
        {"btnNovo", true},   {"btnAltera", false},  {"btnExclui", false}, {"btnLocaliza", true},
        {"btnFiltro", true}, {"btnImprime", false}, {"btnSair", true}};
    EXPECT_EQ(usable(form), expected);
}

TEST_F(ListFormTest, DeletingTheLastRowDisablesTheRowOperationsAtOnce) {
    addRow(1, "Único", "x");
    TCF_EntryGridXE form(&connection_);
    open(form, "1=1");
    EXPECT_TRUE(form.btnAltera->isEnabled());
    EXPECT_EQ(form.DBGrid1->Model().rowCount(), 1);
    // The buttons and the grid model must reflect the empty query straight after Delete, with no
    // event loop run in between.
    form.MainTable.Delete();
    EXPECT_FALSE(form.btnAltera->isEnabled());
    EXPECT_FALSE(form.btnExclui->isEnabled());
    EXPECT_FALSE(form.btnImprime->isEnabled());
    EXPECT_TRUE(form.btnNovo->isEnabled());
    EXPECT_EQ(form.DBGrid1->Model().rowCount(), 0);
}

TEST_F(ListFormTest, GridFollowsTheCurrentRow) {
    addRow(1, "A", "x");
    addRow(2, "B", "y");
    addRow(3, "C", "z");
    TCF_EntryGridXE form(&connection_);
    open(form, "1=1 ORDER BY ID_MODELO_DOCUMENTO");
    EXPECT_EQ(form.DBGrid1->Model().rowCount(), 3);
    // Last moves the query to the third row, and the grid's zero-based current index must follow
    // to row 2; the reverse check sets the grid to row 0 and expects RecNo 1, which counts from
    // one.
    form.MainTable.Last();
    EXPECT_EQ(form.DBGrid1->currentIndex().row(), 2);
    form.DBGrid1->setCurrentIndex(form.DBGrid1->Model().index(0, 1));
    EXPECT_EQ(form.MainTable.RecNo(), 1);
    // Row 1, column 1 of the model is NOME of the second row in ID order, "B".
    EXPECT_EQ(form.DBGrid1->Model().data(form.DBGrid1->Model().index(1, 1), Qt::DisplayRole),
              QVariant(QStringLiteral("B")));
}

TEST_F(ListFormTest, SingleFormCloseItemsAndConsultPrintButton) {
    TCF_Consult_FormXE form;
    EXPECT_EQ(form.B_Sair->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(form.B_Sair->toolTip(), QStringLiteral("Fechar a janela"));
    EXPECT_EQ(form.Localizar->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(form.LimparFiltro->text(), QStringLiteral("Limpar Filtro"));
    EXPECT_EQ(form.Sair1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
    // On a new consult form LocalizaFiltro returns false and Localizar stays hidden.
    EXPECT_FALSE(form.LocalizaFiltro());
    EXPECT_FALSE(form.Localizar->isVisible());
    EXPECT_EQ(form.b_imprime->text(), QStringLiteral("&Imprime"));
    EXPECT_EQ(form.b_imprime->toolTip(), QStringLiteral("Imprimir os dados da consulta"));
    EXPECT_EQ(form.objectName(), QStringLiteral("TCF_Consult_FormXE"));
}

TEST_F(ListFormTest, EnterInAOneLineEditMovesOnWithoutACharacter) {
    TCF_Single_FormXE form;
    auto* first = new QLineEdit(form.ClientArea());
    auto* second = new QLineEdit(form.ClientArea());
    form.ClientLayout()->addWidget(first);
    form.ClientLayout()->addWidget(second);
    testing::showActive(form);
    first->setFocus();
    // Return in the first edit must move focus to the second edit and insert no character.
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_TRUE(first->text().isEmpty());
    EXPECT_TRUE(form.isVisible());  // Enter is not the dialog's default button
}

class ColumnFlagsTest : public testing::DemoSession {
  protected:
    // Each test starts from one row in a cached-updates query whose key is ID_MODELO_DOCUMENTO and
    // whose DESCRICAO carries kSemFlags; NOME keeps the flags the query gave it.
    void SetUp() override {
        DemoSession::SetUp();
        addRow(1, "Nome", "Descrição");
        query_.SetConnection(&connection_);
        query_.SetSQLText(
            "SELECT ID_MODELO_DOCUMENTO, NOME, DESCRICAO FROM KORVA.MODELO_DOCUMENTO");
        query_.SetCachedUpdates(true);
        query_.Open();
        SetFlagKey(query_, {"ID_MODELO_DOCUMENTO"});
        SetFlagField(query_, {"DESCRICAO"}, kSemFlags);
    }
    db::Query query_;
};

TEST_F(ColumnFlagsTest, KeyAndFieldFlagsAreExactlyAsGiven) {
    // The key column gets all three flags, NOME keeps {true, false, false}, and DESCRICAO carries
    // exactly kSemFlags and is not required.
    EXPECT_EQ(query_.FieldByName("ID_MODELO_DOCUMENTO").ProviderFlags(),
              (db::FieldFlags{true, true, true}));
    EXPECT_EQ(query_.FieldByName("NOME").ProviderFlags(), (db::FieldFlags{true, false, false}));
    EXPECT_EQ(query_.FieldByName("DESCRICAO").ProviderFlags(), kSemFlags);
    EXPECT_FALSE(query_.FieldByName("DESCRICAO").Required());
}

TEST_F(ColumnFlagsTest, UpdateFindsTheRowByKeyAndNeverWritesAFieldWithoutFlags) {
    // Someone else changes the name meanwhile: the key alone still finds the row.
    connection_.ExecSQL("UPDATE KORVA.MODELO_DOCUMENTO SET NOME = 'Outro'");
    // Edit and Post change the cached row, ApplyUpdates sends it and CommitUpdates ends the cached
    // change. Since the UPDATE above changed NOME in the table, the row is found only through the
    // key; DESCRICAO, cleared on screen but without flags, is not written, so the table keeps
    // 'Descrição'.
    query_.Edit();
    query_.FieldByName("NOME").SetAsString("Meu");
    query_.FieldByName("DESCRICAO").Clear();
    query_.Post();
    query_.ApplyUpdates();
    query_.CommitUpdates();
    EXPECT_EQ(countRows("NOME = 'Meu' AND DESCRICAO = 'Descrição'"), 1);
    EXPECT_TRUE(query_.FieldByName("DESCRICAO").IsNull());  // kept on the screen
}

}  // namespace
}  // namespace korva::framework
