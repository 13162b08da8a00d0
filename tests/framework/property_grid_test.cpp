/*
 * Tests DBPropertyGrid, a grid of captioned rows grouped in nested categories, each row bound
 * through a DataSource to a column of one record. The fixture opens the parameters record of
 * company 1 with cached updates and a list of active layouts, then declares the categories and
 * rows with Declara, binds the grid with SetDataSource and shows the window. Keys go through QTest
 * to whatever widget has focus, so each test focuses a row with FocaLinha and reads back which row
 * holds focus. The tests cover navigation, hidden and collapsed rows, read-only rows, how each row
 * kind writes its field, button rows, refused text and declaration errors.
 */
#include "framework/controls/property_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

#include "db/abort.h"
#include "db/data_source.h"
#include "db/field.h"
#include "db/query.h"
#include "fixture.h"
#include "framework/forms/detail_grid.h"

namespace korva::framework {
namespace {

// A property grid over the demo company's parameters record, in a window with one more edit
// after it, driven by real keys.
class PropertyGridTest : public testing::DemoSession {
  protected:
    // The record uses cached updates, so the tests read its fields and State rather than the
    // table.
    void SetUp() override {
        DemoSession::SetUp();
        record.SetConnection(&connection_);
        record.SetSQLText("SELECT * FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1");
        record.SetCachedUpdates(true);
        record.Open();
        // layouts lists active layouts by code with the aliases Código and Descrição, and feeds
        // rowLayout through dsLayouts.
        layouts.SetConnection(&connection_);
        layouts.SetSQLText(
            "SELECT ID_LAYOUT_EXP \"Código\", DESCRICAO \"Descrição\" FROM KORVA_VEN.LAYOUT_EXP "
            "WHERE ATIVO = 1 ORDER BY ID_LAYOUT_EXP");
        layouts.Open();

        // The edit after the grid gives focus somewhere to go past the last row, and focusing it
        // makes the focused row write its typed text.
        auto* layout = new QVBoxLayout(&window);
        grid = new DBPropertyGrid(&window);
        grid->setObjectName(QStringLiteral("grade"));
        layout->addWidget(grid);
        after = new QLineEdit(&window);
        after->setObjectName(QStringLiteral("depois"));
        layout->addWidget(after);
        grid->Declara(categorias(), linhas());
        grid->SetLarguraCabecalho(260);
        grid->SetDataSource(&ds);
        window.resize(700, 900);
        // showActive makes the window active so QTest's keys reach the focused widget.
        testing::showActive(window);
    }

    void TearDown() override {
        // The grid is unbound and deleted before the session's own TearDown, not left to the
        // window's destruction.
        grid->SetDataSource(nullptr);
        delete grid;
        DemoSession::TearDown();
    }

    // catEmail is nested in catLogistica and catTara in catEmail, each parent declared before its
    // child as Declara requires.
    std::vector<DeclaracaoCategoria> categorias() {
        return {
            {.nome = "catTipo", .legenda = "Tipo Expedição"},
            {.nome = "catOutros", .legenda = "Outros"},
            {.nome = "catLogistica", .legenda = "Controle Logística"},
            {.nome = "catEmail", .pai = "catLogistica", .legenda = "E-mail"},
            {.nome = "catTara", .pai = "catEmail", .legenda = "Divergência de Tara"},
            {.nome = "catEtiqueta", .legenda = "Etiqueta"},
            {.nome = "catFaturamento", .legenda = "Faturamento"},
        };
    }

    // The rows' order here is the order Enter and Tab follow. rowExcecoes has no field and is
    // read-only, rowTermo is a button row bound to a field, rowLimite is a child row, and rowCep
    // sets gravaAoMudar false so its switch writes only when the row is left.
    std::vector<DeclaracaoLinha> linhas() {
        return {
            {.nome = "rowTipo",
             .categoria = "catTipo",
             .legenda = "Tipo Expedição",
             .campo = "TIPO_EXPEDICAO",
             .tipo = TipoLinha::Radio,
             .opcoes = {{"Leitor", "L"}, {"Balança", "B"}}},
            {.nome = "rowRast",
             .categoria = "catTipo",
             .legenda = "Utiliza Etiqueta Rastreabilidade",
             .campo = "UTILIZA_ETIQUETA_RAST",
             .tipo = TipoLinha::Switch},
            {.nome = "rowTrava",
             .categoria = "catOutros",
             .legenda = "Bloqueia Expedição",
             .campo = "TRAVA_DATA_VALIDADE_EXPEDICAO",
             .tipo = TipoLinha::Switch},
            {.nome = "rowLimite",
             .categoria = "catOutros",
             .legenda = "A partir de quantos dias:",
             .campo = "LIMITE_DIAS_ENTREGA",
             .tipo = TipoLinha::Spin,
             .filha = true},
            {.nome = "rowPeso",
             .categoria = "catOutros",
             .legenda = "Mínimo (%)",
             .campo = "PESO_MINIMO_EXPEDICAO",
             .tipo = TipoLinha::Numero,
             .formato = ",0.00"},
            {.nome = "rowDestinatario",
             .categoria = "catTara",
             .legenda = "Destinatário",
             .campo = "EMAIL_DEST_TARA_LOGISTICA",
             .tipo = TipoLinha::Texto},
            {.nome = "rowForma",
             .categoria = "catEtiqueta",
             .legenda = "Forma de Impressão",
             .campo = "IMPRIME_ETQ_CLIENTE_EXPEDICAO",
             .tipo = TipoLinha::Lookup,
             .opcoes = {{"Não Imprime", "N"}, {"Conforme Cadastro do Produto", "P"}}},
            {.nome = "rowLayout",
             .categoria = "catEtiqueta",
             .legenda = "Layout Etiqueta",
             .campo = "LAYOUT_ETQ_CLIENTE_EXPEDICAO",
             .tipo = TipoLinha::Lookup,
             .lista = &dsLayouts},
            {.nome = "rowExcecoes",
             .categoria = "catEtiqueta",
             .legenda = "Exceções",
             .tipo = TipoLinha::Botao,
             .somenteLeitura = true,
             .aoClicarBotao = [this](PropertyGridRow&) { ++excecoesClicks; }},
            {.nome = "rowData",
             .categoria = "catFaturamento",
             .legenda = "A partir da data",
             .campo = "DATA_INICIO_CONTROLE_FAT",
             .tipo = TipoLinha::Data},
            {.nome = "rowHora",
             .categoria = "catFaturamento",
             .legenda = "Hora Início Faturamento",
             .campo = "HORA_INICIO_FATURAMENTO",
             .tipo = TipoLinha::Hora},
            {.nome = "rowPauta",
             .categoria = "catFaturamento",
             .legenda = "Valor Pauta FIS",
             .campo = "VALOR_PAUTA_FIS",
             .tipo = TipoLinha::Moeda},
            {.nome = "rowTermo",
             .categoria = "catFaturamento",
             .legenda = "Termo Compromisso",
             .campo = "EMAIL_DEST_EXPED_LOGISTICA",
             .tipo = TipoLinha::Botao,
             .aoClicarBotao = [this](PropertyGridRow&) { ++termoClicks; }},
            {.nome = "rowCep",
             .categoria = "catFaturamento",
             .legenda = "Preencher CEP Inicial e Final automaticamente",
             .campo = "PREENCHER_CEP_AUTOMATICAMENTE",
             .tipo = TipoLinha::Switch,
             .gravaAoMudar = false},
        };
    }

    db::Field& field(const char* name) { return record.FieldByName(name); }

    static QWidget* focus() { return QApplication::focusWidget(); }
    // Names the focused row, or "(fora)" when focus is on a widget that is not a row and
    // "(nenhum)" when nothing has focus.
    std::string focusedRow() const {
        PropertyGridRow* row = grid->LinhaFocada();
        return row ? row->Nome() : std::string(focus() ? "(fora)" : "(nenhum)");
    }
    // Sends the key to the widget that has focus, as a user's keys would go.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(focus(), key, modifiers);
    }
    static void type(const QString& text) { QTest::keyClicks(focus(), text); }

    db::Query record;
    // ds is declared after record, so it is constructed over an already constructed query.
    db::DataSource ds{&record};
    db::Query layouts;
    db::DataSource dsLayouts{&layouts};
    QWidget window;
    DBPropertyGrid* grid = nullptr;
    QLineEdit* after = nullptr;
    // Counted by the aoClicarBotao callbacks of rowExcecoes and rowTermo.
    int excecoesClicks = 0;
    int termoClicks = 0;
};

TEST_F(PropertyGridTest, EnterAndTabMoveThroughEditableRowsAcrossCategoriesAndShiftTabBack) {
    ASSERT_TRUE(grid->FocaLinha("rowTipo"));
    // The read-only "Exceções" row is passed over; after the last row the focus leaves the
    // grid as Tab leaves any control.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* expected;
    } steps[] = {
        {Qt::Key_Return, Qt::NoModifier, "rowRast"},
        {Qt::Key_Tab, Qt::NoModifier, "rowTrava"},
        {Qt::Key_Enter, Qt::KeypadModifier, "rowLimite"},
        {Qt::Key_Return, Qt::NoModifier, "rowPeso"},
        {Qt::Key_Tab, Qt::NoModifier, "rowDestinatario"},
        {Qt::Key_Return, Qt::NoModifier, "rowForma"},
        {Qt::Key_Return, Qt::NoModifier, "rowLayout"},
        {Qt::Key_Return, Qt::NoModifier, "rowData"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "rowLayout"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "rowForma"},
        {Qt::Key_Tab, Qt::NoModifier, "rowLayout"},
        {Qt::Key_Tab, Qt::NoModifier, "rowData"},
        {Qt::Key_Tab, Qt::NoModifier, "rowHora"},
        {Qt::Key_Tab, Qt::NoModifier, "rowPauta"},
        {Qt::Key_Return, Qt::NoModifier, "rowTermo"},
        {Qt::Key_Return, Qt::NoModifier, "rowCep"},
        {Qt::Key_Return, Qt::NoModifier, "(fora)"},
    };
    // Return, keypad Enter and Tab go forward and Backtab goes back, across category boundaries
    // and past the read-only row; the last Return leaves the grid for the edit after it, checked
    // after the loop.
    for (const auto& step : steps) {
        press(step.key, step.modifiers);
        EXPECT_EQ(focusedRow(), step.expected) << "after a key towards " << step.expected;
    }
    EXPECT_EQ(focus(), after);
}

TEST_F(PropertyGridTest, InsideADetailScreenEnterFollowsTheRowsAndTheSaveForcesTheExit) {
    TCF_DetailGridXE form;
    auto* inner = new DBPropertyGrid(form.ClientArea());
    form.ClientLayout()->addWidget(inner);
    inner->Declara(categorias(), linhas());
    inner->SetDataSource(&ds);
    int exits = 0;
    inner->Linha("rowPeso").OnExit = [&](QWidget*) { ++exits; };
    testing::showActive(form);

    // The screen takes Enter before the row does; it moves in the rows' order all the same.
    ASSERT_TRUE(inner->FocaLinha("rowTrava"));
    // TCF_DetailGridXE takes Enter before the row does, yet focus still moves in the rows'
    // declared order.
    press(Qt::Key_Return);
    EXPECT_EQ(inner->LinhaFocada()->Nome(), "rowLimite");
    press(Qt::Key_Return);
    EXPECT_EQ(inner->LinhaFocada()->Nome(), "rowPeso");

    // What the save does before posting: the focused row writes its text and runs its exit.
    type("42,5");
    form.ExecutaOnExit();
    // ExecutaOnExit makes the focused row write "42,5" as 42.5 and run its OnExit once, with focus
    // kept on rowPeso.
    EXPECT_DOUBLE_EQ(field("PESO_MINIMO_EXPEDICAO").AsFloat(), 42.5);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(inner->LinhaFocada()->Nome(), "rowPeso");
    inner->SetDataSource(nullptr);
}

TEST_F(PropertyGridTest, HiddenRowIsPassedOverUntilShownAgain) {
    // Hiding rowLimite makes Tab from rowTrava skip to rowPeso and FocaLinha refuse it; shown
    // again, Return from rowTrava reaches it.
    grid->Linha("rowLimite").DefineVisivel(false);
    EXPECT_FALSE(grid->Linha("rowLimite").isVisible());
    ASSERT_TRUE(grid->FocaLinha("rowTrava"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedRow(), "rowPeso");
    EXPECT_EQ(grid->FocaLinha("rowLimite"), nullptr) << "a hidden row cannot be focused";

    grid->Linha("rowLimite").DefineVisivel(true);
    ASSERT_TRUE(grid->FocaLinha("rowTrava"));
    press(Qt::Key_Return);
    EXPECT_EQ(focusedRow(), "rowLimite");
}

TEST_F(PropertyGridTest, CollapsedCategoryIsPassedOverAndOpenedByFocusingItsRow) {
    PropertyGridCategory& outros = grid->Categoria("catOutros");
    // A click on the category row collapses it.
    QTest::mouseClick(&outros, Qt::LeftButton, {}, QPoint(40, outros.height() / 2));
    // The click lands at x=40, half the height of the category row, and collapses it, hiding its
    // rows.
    EXPECT_FALSE(outros.Expandida());
    EXPECT_FALSE(grid->Linha("rowPeso").isVisible());

    ASSERT_TRUE(grid->FocaLinha("rowRast"));
    // With catOutros collapsed, Tab from rowRast skips all its rows and lands on rowDestinatario
    // in catTara.
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedRow(), "rowDestinatario");

    // Nested: collapsing the outer category hides the rows of the inner ones.
    grid->Categoria("catLogistica").Expande(false);
    EXPECT_FALSE(grid->Categoria("catTara").isVisible());
    EXPECT_FALSE(grid->Linha("rowDestinatario").isVisible());
    // Focusing a row inside a collapsed category expands its ancestors so the row becomes visible.
    ASSERT_TRUE(grid->FocaLinha("rowDestinatario"));
    EXPECT_TRUE(grid->Categoria("catLogistica").Expandida());
    EXPECT_TRUE(grid->Linha("rowDestinatario").isVisible());
    EXPECT_EQ(focusedRow(), "rowDestinatario");

    // A hidden category hides what it holds, whatever its expansion.
    grid->Categoria("catEmail").DefineVisivel(false);
    // Hiding catEmail also hides the row of its nested catTara, and FocaLinha will not reach it;
    // catLogistica, its parent, stays visible.
    EXPECT_FALSE(grid->Linha("rowDestinatario").isVisible());
    EXPECT_EQ(grid->FocaLinha("rowDestinatario"), nullptr);
    EXPECT_TRUE(grid->Categoria("catLogistica").isVisible());
    grid->Categoria("catEmail").DefineVisivel(true);
    EXPECT_TRUE(grid->Linha("rowDestinatario").isVisible());

    // RetraiTudo collapses every category and ExpandeTudo opens them all again.
    grid->RetraiTudo();
    EXPECT_FALSE(grid->Linha("rowTipo").isVisible());
    grid->ExpandeTudo();
    EXPECT_TRUE(grid->Linha("rowPeso").isVisible());
}

TEST_F(PropertyGridTest, ReadOnlyRowRefusesTheUserAndIsGrey) {
    // Each case makes one row read-only, focuses it, sends the keys that would change it and
    // leaves it; the field must keep its value, the record stay in Browse, and caption and editor
    // text be drawn in grey (0x80, 0x80, 0x80).
    const struct {
        const char* row;
        const char* column;
        std::function<void()> keys;
    } cases[] = {
        {"rowTipo", "TIPO_EXPEDICAO", [] { press(Qt::Key_Right); }},
        {"rowRast", "UTILIZA_ETIQUETA_RAST", [] { press(Qt::Key_Space); }},
        {"rowLimite", "LIMITE_DIAS_ENTREGA",
         [] {
             press(Qt::Key_Up);
             type("9");
         }},
        {"rowPeso", "PESO_MINIMO_EXPEDICAO", [] { type("12,5"); }},
        {"rowDestinatario", "EMAIL_DEST_TARA_LOGISTICA", [] { type("x@y.com"); }},
        {"rowLayout", "LAYOUT_ETQ_CLIENTE_EXPEDICAO", [] { press(Qt::Key_Down); }},
        {"rowData", "DATA_INICIO_CONTROLE_FAT", [] { type("01012030"); }},
    };
    for (const auto& c : cases) {
        PropertyGridRow& row = grid->Linha(c.row);
        row.DefineSomenteLeitura(true);
        const db::Value before = field(c.column).AsVariant();
        ASSERT_TRUE(grid->FocaLinha(c.row)) << c.row;
        c.keys();
        after->setFocus();  // leaving the row would write a typed value
        EXPECT_EQ(field(c.column).AsVariant(), before) << c.row;
        EXPECT_EQ(record.State(), db::DataSetState::Browse) << c.row;
        EXPECT_EQ(row.Cabecalho()->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80))
            << c.row;
        EXPECT_EQ(row.Editor()->palette().color(QPalette::Text), QColor(0x80, 0x80, 0x80)) << c.row;
    }
    // Nor does the mouse change it; a click on a caption focuses the row.
    const db::Value rast = field("UTILIZA_ETIQUETA_RAST").AsVariant();
    // A click at (6, 6) on the read-only switch's editor does not toggle it, yet it focuses the
    // row.
    QTest::mouseClick(grid->Linha("rowRast").Editor(), Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(field("UTILIZA_ETIQUETA_RAST").AsVariant(), rast);
    EXPECT_EQ(focusedRow(), "rowRast");
    QTest::mouseClick(grid->Linha("rowPeso").Cabecalho(), Qt::LeftButton);
    EXPECT_EQ(focusedRow(), "rowPeso");

    // Editable again: Tab reaches the row and the user's value is written.
    grid->Linha("rowRast").DefineSomenteLeitura(false);
    // Made editable again, rowRast is reached by Tab from rowTipo, loses the grey text, and a
    // click toggles its field.
    ASSERT_TRUE(grid->FocaLinha("rowTipo"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedRow(), "rowRast");
    EXPECT_NE(grid->Linha("rowRast").Editor()->palette().color(QPalette::Text),
              QColor(0x80, 0x80, 0x80));
    QTest::mouseClick(grid->Linha("rowRast").Editor(), Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_NE(field("UTILIZA_ETIQUETA_RAST").AsVariant(), rast);
}

TEST_F(PropertyGridTest, LookupRowStoresTheCodeAndShowsTheDescription) {
    PropertyGridRow& row = grid->Linha("rowLayout");
    // The demo record holds layout code 1, and the row shows that layout's description rather than
    // the code.
    EXPECT_EQ(field("LAYOUT_ETQ_CLIENTE_EXPEDICAO").AsInteger(), 1);
    EXPECT_EQ(row.Texto(), QStringLiteral("Etiqueta Caixa 10x10"));

    ASSERT_TRUE(grid->FocaLinha("rowLayout"));
    // Down picks the next item of the list, storing code 2 and putting the record in Edit.
    press(Qt::Key_Down);
    EXPECT_EQ(field("LAYOUT_ETQ_CLIENTE_EXPEDICAO").AsInteger(), 2);
    EXPECT_EQ(row.Texto(), QStringLiteral("Etiqueta Caminhão"));
    EXPECT_EQ(record.State(), db::DataSetState::Edit);

    // A code outside the list (an inactive layout) shows no description; Delete empties it.
    field("LAYOUT_ETQ_CLIENTE_EXPEDICAO").SetAsInteger(7);
    // Code 7 is not among the active layouts, so the shown text is empty; Delete on the focused
    // row then sets the field null.
    EXPECT_EQ(row.Texto(), QString());
    field("LAYOUT_ETQ_CLIENTE_EXPEDICAO").SetAsInteger(3);
    press(Qt::Key_Delete);
    EXPECT_TRUE(field("LAYOUT_ETQ_CLIENTE_EXPEDICAO").IsNull());

    // A fixed list stores its value the same way.
    ASSERT_TRUE(grid->FocaLinha("rowForma"));
    // The fixed list of rowForma shows "N" as its caption, and Down stores the next value "P".
    field("IMPRIME_ETQ_CLIENTE_EXPEDICAO").SetAsString("N");
    EXPECT_EQ(grid->Linha("rowForma").Texto(), QStringLiteral("Não Imprime"));
    press(Qt::Key_Down);
    EXPECT_EQ(field("IMPRIME_ETQ_CLIENTE_EXPEDICAO").AsString(), "P");

    // Reopening the list query reloads the items.
    connection_.ExecSQL(
        "UPDATE KORVA_VEN.LAYOUT_EXP SET DESCRICAO = 'Outra' WHERE ID_LAYOUT_EXP = 2");
    field("LAYOUT_ETQ_CLIENTE_EXPEDICAO").SetAsInteger(2);
    // Closing and reopening layouts reloads the row's items, so the new description of code 2
    // shows with no rebinding.
    layouts.Close();
    layouts.Open();
    EXPECT_EQ(row.Texto(), QStringLiteral("Outra"));
}

TEST_F(PropertyGridTest, SwitchRowWritesOneAndZeroAtOnce) {
    PropertyGridRow& row = grid->Linha("rowRast");
    int changes = 0;
    row.OnChange = [&](PropertyGridRow&) { ++changes; };
    // Each Space on the switch writes 1 or 0 at once, puts the record in Edit and fires OnChange,
    // so two presses count two changes.
    record.Edit();
    field("UTILIZA_ETIQUETA_RAST").Clear();
    EXPECT_EQ(row.Texto(), QStringLiteral("Não")) << "a null reads as off";

    ASSERT_TRUE(grid->FocaLinha("rowRast"));
    press(Qt::Key_Space);
    EXPECT_EQ(field("UTILIZA_ETIQUETA_RAST").AsVariant(), db::Value(1));
    EXPECT_EQ(row.Texto(), QStringLiteral("Sim"));
    EXPECT_EQ(record.State(), db::DataSetState::Edit);
    press(Qt::Key_Space);
    EXPECT_EQ(field("UTILIZA_ETIQUETA_RAST").AsVariant(), db::Value(0));
    EXPECT_EQ(row.Texto(), QStringLiteral("Não"));
    EXPECT_EQ(changes, 2);

    // A switch that does not write at once writes when its row is left.
    ASSERT_TRUE(grid->FocaLinha("rowCep"));
    // rowCep shows "Sim" after Space while its field stays 0, and writes 1 only when Tab leaves
    // the row.
    field("PREENCHER_CEP_AUTOMATICAMENTE").SetAsInteger(0);
    press(Qt::Key_Space);
    EXPECT_EQ(field("PREENCHER_CEP_AUTOMATICAMENTE").AsVariant(), db::Value(0));
    EXPECT_EQ(grid->Linha("rowCep").Texto(), QStringLiteral("Sim"));
    press(Qt::Key_Tab);
    EXPECT_EQ(field("PREENCHER_CEP_AUTOMATICAMENTE").AsVariant(), db::Value(1));

    // The radio row writes the value of the item the arrow keys reach.
    ASSERT_TRUE(grid->FocaLinha("rowTipo"));
    // Right moves the radio from Leitor ("L") to Balança, writing "B".
    field("TIPO_EXPEDICAO").SetAsString("L");
    press(Qt::Key_Right);
    EXPECT_EQ(field("TIPO_EXPEDICAO").AsString(), "B");
    EXPECT_EQ(grid->Linha("rowTipo").Texto(), QStringLiteral("Balança"));
}

TEST_F(PropertyGridTest, F3ClicksTheButtonOfAButtonRow) {
    PropertyGridRow& termo = grid->Linha("rowTermo");
    // The button of a button row is visible only while its row has focus; F3 and a mouse click
    // each run aoClicarBotao, and HabilitaBotao(false) makes F3 do nothing.
    EXPECT_FALSE(termo.Botao()->isVisible()) << "the button shows on the focused row only";
    ASSERT_TRUE(grid->FocaLinha("rowTermo"));
    EXPECT_TRUE(termo.Botao()->isVisible());
    press(Qt::Key_F3);
    EXPECT_EQ(termoClicks, 1);
    QTest::mouseClick(termo.Botao(), Qt::LeftButton);
    EXPECT_EQ(termoClicks, 2);

    termo.HabilitaBotao(false);
    press(Qt::Key_F3);
    EXPECT_EQ(termoClicks, 2);

    // A read-only row without a field shows its page's text, and its button still acts.
    PropertyGridRow& excecoes = grid->Linha("rowExcecoes");
    // DefineTexto sets the text shown by a row with no field, and F3 still runs its button.
    excecoes.DefineTexto(QStringLiteral("10 - Picanha;20 - Alcatra"));
    ASSERT_TRUE(grid->FocaLinha("rowExcecoes"));
    press(Qt::Key_F3);
    EXPECT_EQ(excecoesClicks, 1);
    EXPECT_EQ(excecoes.Texto(), QStringLiteral("10 - Picanha;20 - Alcatra"));
    // F3 on a row without a button does nothing.
    ASSERT_TRUE(grid->FocaLinha("rowPauta"));
    press(Qt::Key_F3);
    // The total stays at 3 (2 on rowTermo, 1 on rowExcecoes), so F3 on rowPauta ran neither.
    EXPECT_EQ(excecoesClicks + termoClicks, 3);
}

// Each case clears the row with Ctrl+A and Backspace, types, and focuses the edit after the grid
// so the row writes. For example "1234,5" in rowPeso (format ",0.00") stores 1234.5 and shows
// "1.234,50"; an empty text stores null; "0630" in rowHora stores 6.5/24 of a day and shows
// "06:30"; "-3,5" in the currency row stores 3.5 with no sign.
TEST_F(PropertyGridTest, TypedRowsWriteWhenTheRowIsLeft) {
    const struct {
        const char* row;
        const char* column;
        QString typed;
        db::Value stored;
        QString shown;
    } cases[] = {
        {"rowPeso", "PESO_MINIMO_EXPEDICAO", "1234,5", 1234.5, "1.234,50"},
        // The point types the decimal comma.
        {"rowPeso", "PESO_MINIMO_EXPEDICAO", "7.25", 7.25, "7,25"},
        {"rowPeso", "PESO_MINIMO_EXPEDICAO", "", db::Value(), ""},
        {"rowPeso", "PESO_MINIMO_EXPEDICAO", "-2", -2.0, "-2,00"},
        {"rowPauta", "VALOR_PAUTA_FIS", "-3,5", 3.5, "3,50"},
        {"rowLimite", "LIMITE_DIAS_ENTREGA", "15", 15, "15"},
        {"rowLimite", "LIMITE_DIAS_ENTREGA", "", db::Value(), ""},
        {"rowDestinatario", "EMAIL_DEST_TARA_LOGISTICA", "logistica@korva.com.br",
         "logistica@korva.com.br", "logistica@korva.com.br"},
        {"rowData", "DATA_INICIO_CONTROLE_FAT", "05032025", db::DateTime::fromParts(2025, 3, 5),
         "05/03/2025"},
        {"rowHora", "HORA_INICIO_FATURAMENTO", "0630", 6.5 / 24, "06:30"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(grid->FocaLinha(c.row)) << c.row;
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_Backspace);
        type(c.typed);
        after->setFocus();
        const db::Field& f = field(c.column);
        // A number is compared within 1e-9; a null field falls through to the exact comparison so
        // the failure shows both values.
        if (c.stored.isNumber() && !f.IsNull()) {
            EXPECT_NEAR(f.AsFloat(), c.stored.toDouble(), 1e-9)
                << c.row << " " << c.typed.toStdString();
        } else {
            EXPECT_EQ(f.AsVariant(), c.stored) << c.row << " " << c.typed.toStdString();
        }
        EXPECT_EQ(grid->Linha(c.row).Texto(), c.shown) << c.row;
    }
    // Typed over without the grouping of the display.
    field("PESO_MINIMO_EXPEDICAO").SetAsFloat(1234.5);
    ASSERT_TRUE(grid->FocaLinha("rowPeso"));
    // While focused, the row shows its value for editing, "1234,5" without the thousands
    // separator.
    EXPECT_EQ(grid->Linha("rowPeso").Texto(), QStringLiteral("1234,5"));
    // The text row's editor takes maxLength 255 from its column.
    EXPECT_EQ(qobject_cast<QLineEdit*>(grid->Linha("rowDestinatario").Editor())->maxLength(), 255)
        << "a text row takes the size of its column";
}

// "31022025" gives 31/02/2025, not a date: leaving the row shows the message in a box, focus stays
// on rowData and the field stays null.
TEST_F(PropertyGridTest, BadTextIsRefusedWithItsMessageAndKeepsTheFocus) {
    record.Edit();
    field("DATA_INICIO_CONTROLE_FAT").Clear();
    ASSERT_TRUE(grid->FocaLinha("rowData"));
    type("31022025");
    testing::BoxResponder boxes({QMessageBox::Ok});
    press(Qt::Key_Tab);
    // qWait(50) runs the event loop before the checks read what the responder recorded.
    QTest::qWait(50);
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].text, QStringLiteral("'31/02/2025' não é uma data válida"));
    EXPECT_EQ(focusedRow(), "rowData");
    EXPECT_TRUE(field("DATA_INICIO_CONTROLE_FAT").IsNull());
}

TEST_F(PropertyGridTest, ExitRuleRunsWhenTheRowIsLeftAndAnAbortKeepsTheFocus) {
    PropertyGridRow& row = grid->Linha("rowDestinatario");
    int exits = 0;
    // OnExit runs after the row writes its text; throwing db::SilentAbort keeps focus on the row
    // with the value already written, while an accepted value lets Return move on to rowForma.
    row.OnExit = [&](QWidget*) {
        ++exits;
        if (field("EMAIL_DEST_TARA_LOGISTICA").AsString() == "recusado") throw db::SilentAbort();
    };
    ASSERT_TRUE(grid->FocaLinha("rowDestinatario"));
    // Ctrl+A selects the row's text so the typed word replaces it.
    press(Qt::Key_A, Qt::ControlModifier);
    type("recusado");
    press(Qt::Key_Return);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(field("EMAIL_DEST_TARA_LOGISTICA").AsString(), "recusado")
        << "written before the rule";
    EXPECT_EQ(focusedRow(), "rowDestinatario");

    press(Qt::Key_A, Qt::ControlModifier);
    type("ok@korva.com.br");
    press(Qt::Key_Return);
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(focusedRow(), "rowForma");
}

TEST_F(PropertyGridTest, RowsFollowTheRecord) {
    // The rows redraw as the record changes: set values show at once, Cancel restores the stored
    // ones (Balança, 60,00, 06:00) and Close empties the rows.
    record.Edit();
    field("TIPO_EXPEDICAO").SetAsString("L");
    field("PESO_MINIMO_EXPEDICAO").SetAsFloat(61.5);
    // 0.75 of a day shows as 18:00.
    field("HORA_INICIO_FATURAMENTO").SetAsFloat(0.75);
    EXPECT_EQ(grid->Linha("rowTipo").Texto(), QStringLiteral("Leitor"));
    EXPECT_EQ(grid->Linha("rowPeso").Texto(), QStringLiteral("61,50"));
    EXPECT_EQ(grid->Linha("rowHora").Texto(), QStringLiteral("18:00"));
    record.Cancel();
    EXPECT_EQ(grid->Linha("rowTipo").Texto(), QStringLiteral("Balança"));
    EXPECT_EQ(grid->Linha("rowPeso").Texto(), QStringLiteral("60,00"));
    EXPECT_EQ(grid->Linha("rowHora").Texto(), QStringLiteral("06:00"));
    record.Close();
    EXPECT_EQ(grid->Linha("rowPeso").Texto(), QString());
}

// Declara throws std::invalid_argument naming the offending category or row for a repeated
// category, a parent declared after its child, an unknown category and a repeated row; Linha and
// Categoria throw the same for an unknown name.
TEST_F(PropertyGridTest, DeclarationErrorsNameTheCulprit) {
    const struct {
        std::vector<DeclaracaoCategoria> categorias;
        std::vector<DeclaracaoLinha> linhas;
        const char* message;
    } cases[] = {
        {{{.nome = "a"}, {.nome = "a"}}, {}, "Categoria sem nome ou repetida na grade: a"},
        {{{.nome = "b", .pai = "a"}, {.nome = "a"}},
         {},
         "Categoria pai não declarada antes de b: a"},
        {{}, {{.nome = "x", .categoria = "nenhuma"}}, "Categoria desconhecida na linha x: nenhuma"},
        {{}, {{.nome = "x"}, {.nome = "x"}}, "Linha sem nome ou repetida na grade: x"},
    };
    for (const auto& c : cases) {
        // A fresh grid per case keeps each declaration apart from the fixture's grid.
        DBPropertyGrid fresh;
        try {
            fresh.Declara(c.categorias, c.linhas);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    EXPECT_THROW(grid->Linha("rowNenhuma"), std::invalid_argument);
    EXPECT_THROW(grid->Categoria("catNenhuma"), std::invalid_argument);
}

}  // namespace
}  // namespace korva::framework
