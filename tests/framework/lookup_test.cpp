/*
 * Exercises the lookup dialog TF_PesquisaGlobalXE over five rows chosen to test case folding,
 * accents, an apostrophe and a percent sign. Open shows the dialog modally and returns only once
 * it closes, so each test queues its steps with whenModal before calling Open; the steps pick the
 * column in ComboBox1, the comparison in ComboBox2 and the word, call B_LocalizaClick, read the
 * dialog's query and close the dialog if the search has not. Open returns a value from the chosen
 * row, or a null value when the dialog is rejected. One dialog serves the whole test, so options
 * left by one Open are seen by the next.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "db/query.h"
#include "fixture.h"
#include "framework/controls/db_grid.h"
#include "framework/lookup/pesquisa_global.h"
#include "motor_teste.h"

namespace korva::framework {
namespace {

using testing::whenModal;

class LookupTest : public testing::DemoSession {
  protected:
    void SetUp() override {
        DemoSession::SetUp();
        // The IDs 1 to 5 given here are the values the searches below expect Open to return.
        addRow(1, "AÇÃO", "ABC inicial");
        addRow(2, "abc", "abc minúsculo");
        addRow(3, "O'Brien", "cabana");
        addRow(4, "50%", "desconto");
        addRow(5, "500", "quinhentos");
        dialog_ = std::make_unique<TF_PesquisaGlobalXE>(&connection_);
    }
    void TearDown() override {
        // The dialog, built over &connection_, is destroyed before the session's own TearDown
        // runs.
        dialog_.reset();
        DemoSession::TearDown();
    }

    // Types a word, picks the comparison and searches; returns the rows found and the
    // result Open gave (the dialog closes itself on a single match).
    struct Outcome {
        // -2 and -1 stay only if the modal step never ran, since B_LocalizaClick returns -1 for a
        // refused search and 0 or more otherwise.
        int found = -2;
        db::Value result;
        int rowsLeft = -1;
    };
    // option, when given, returns the radio button to check before searching, such as
    // RadioIdentico for a case-sensitive search.
    Outcome search(const QString& word, const QString& comparison, const QString& column,
                   QRadioButton* (*option)(TF_PesquisaGlobalXE&) = nullptr) {
        Outcome outcome;
        whenModal(dialog_.get(), [&] {
            if (option) option(*dialog_)->setChecked(true);
            dialog_->ComboBox1->setCurrentText(column);
            dialog_->ComboBox2->setCurrentText(comparison);
            dialog_->Word_Search->setText(word);
            // A single match closes the dialog itself with that row chosen; with none or several
            // it stays visible and is rejected, so Open returns null.
            outcome.found = dialog_->B_LocalizaClick();
            outcome.rowsLeft = dialog_->query.RecordCount();
            if (dialog_->isVisible()) dialog_->reject();
        });
        // Open runs the queued step once the dialog is modal and returns after the step has closed
        // it; "ID" names the column whose value a single match returns.
        outcome.result = dialog_->Open(kSql, 1, 2, 1, pgWordSearch, "ID");
        return outcome;
    }

    // ROWID is selected too, yet must be neither a grid column nor a searchable column.
    static constexpr const char* kSql =
        "SELECT ID_MODELO_DOCUMENTO \"ID\", NOME \"Nome\", DESCRICAO \"Descrição\", ROWID "
        "FROM KORVA.MODELO_DOCUMENTO";
    std::unique_ptr<TF_PesquisaGlobalXE> dialog_;
};

TEST_F(LookupTest, CaptionAndComponents) {
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Pesquisa "));
    EXPECT_EQ(dialog_->objectName(), QStringLiteral("TF_PesquisaGlobalXE"));
    EXPECT_EQ(dialog_->B_OK->text(), QStringLiteral("&OK"));
    EXPECT_EQ(dialog_->B_Cancela->text(), QStringLiteral("&Cancela"));
    EXPECT_EQ(dialog_->B_Localiza->text(), QStringLiteral("&Localizar"));
    EXPECT_TRUE(dialog_->RadioMaiuscula->isChecked());
    // B_Localiza is enabled only while Word_Search holds text.
    EXPECT_FALSE(dialog_->B_Localiza->isEnabled());
    dialog_->Word_Search->setText("x");
    EXPECT_TRUE(dialog_->B_Localiza->isEnabled());
    // TF_PesquisaGlobal7 is built over the same connection and checked here only for its object
    // name.
    TF_PesquisaGlobal7 twin(&connection_);
    EXPECT_EQ(twin.objectName(), QStringLiteral("TF_PesquisaGlobal7"));
}

TEST_F(LookupTest, RowIdIsNeitherShownNorSearchable) {
    QStringList columns;
    QStringList searchable;
    whenModal(dialog_.get(), [&] {
        for (int c = 0; c < dialog_->DBGrid1->Model().columnCount(); ++c) {
            columns << dialog_->DBGrid1->FieldNameAt(c);
        }
        for (int i = 0; i < dialog_->ComboBox1->count(); ++i) {
            searchable << dialog_->ComboBox1->itemText(i);
        }
        // Before any search the column defaults to Nome and the comparison to Iniciado.
        EXPECT_EQ(dialog_->ComboBox1->currentText(), QStringLiteral("Nome"));
        EXPECT_EQ(dialog_->ComboBox2->currentText(), QStringLiteral("Iniciado"));
        dialog_->reject();
    });
    // Rejecting the dialog makes Open return a null value.
    EXPECT_TRUE(dialog_->Open(kSql, 1, 2, 1, pgWordSearch, "ID").isNull());
    const QStringList expected{"ID", "Nome", "Descrição"};
    EXPECT_EQ(columns, expected);
    EXPECT_EQ(searchable, expected);
}

TEST_F(LookupTest, UpperCaseSearchFoldsAccentedWords) {
    // RadioMaiuscula is checked by default, so "ação" compared with = matches the stored "AÇÃO";
    // as the only match, row 1 is chosen and its ID returned.
    const Outcome o = search(QStringLiteral("ação"), "=", QStringLiteral("Nome"));
    EXPECT_EQ(o.found, 1);
    EXPECT_EQ(o.result, db::Value(1));
}

TEST_F(LookupTest, StartsWithFindsBothCasesButNotInnerMatches) {
    // Iniciado anchors the word at the start: "ab" matches "ABC inicial" and "abc minúsculo" in
    // either case but not "cabana"; two matches keep the dialog open, so the result is null.
    const Outcome o = search("ab", "Iniciado", QStringLiteral("Descrição"));
    EXPECT_EQ(o.found, 2);  // "ABC inicial", "abc minúsculo"; not "cabana"
    EXPECT_TRUE(o.result.isNull());
}

TEST_F(LookupTest, IdenticalOptionKeepsTheCase) {
    // With RadioIdentico the case counts, so "abc" with = matches only the lower-case name of row
    // 2.
    const Outcome o =
        search("abc", "=", "Nome", [](TF_PesquisaGlobalXE& d) { return d.RadioIdentico; });
    EXPECT_EQ(o.found, 1);
    EXPECT_EQ(o.result, db::Value(2));
}

TEST_F(LookupTest, ApostropheIsSearchedLiterally) {
    // The apostrophe in "o'bri" is compared as a character, matching "O'Brien" of row 3.
    const Outcome o = search("o'bri", "Iniciado", "Nome");
    EXPECT_EQ(o.found, 1);
    EXPECT_EQ(o.result, db::Value(3));
}

TEST_F(LookupTest, PercentSignIsSearchedLiterallyByEquality) {
    // With = the % is an ordinary character, so "50%" does not also match "500".
    const Outcome o = search("50%", "=", "Nome");
    EXPECT_EQ(o.found, 1);  // "50%" only, not "500"
    EXPECT_EQ(o.result, db::Value(4));
}

TEST_F(LookupTest, PercentSignTypedIntoLikeFormsIsAWildcardButNeverSql) {
    // In a starts-with search the typed % matches any run of characters, so "5%0" matches both
    // "50%" and "500".
    const Outcome o = search("5%0", "Iniciado", "Nome");
    EXPECT_EQ(o.found, 2);  // "50%" and "500"
}

TEST_F(LookupTest, NoMatchLeavesTheDialogOpenAndEmpty) {
    const Outcome o = search("zzz", "Contendo", "Nome");
    EXPECT_EQ(o.found, 0);
    // With no match the dialog stays open and its query holds zero rows.
    EXPECT_EQ(o.rowsLeft, 0);
    EXPECT_TRUE(o.result.isNull());
}

// A refused search, as the first one or after a good one, leaves the rows the user had, with
// their own condition and word; the database's message is shown.
TEST_F(LookupTest, RejectedSearchShowsTheDatabaseMessageAndKeepsThePreviousRows) {
    // rows is what the screen shows before the refused search: 5 when it is the first search (all
    // rows), 3 after a Contendo search for "a" in Descrição ("ABC inicial", "abc minúsculo",
    // "cabana").
    struct Case {
        const char* firstWord;  // null: the refused search is the first one
        int rows;
    };
    for (const Case& c : {Case{nullptr, 5}, Case{"a", 3}}) {
        // A responder per iteration answers the error box with Ok and records it; it is destroyed
        // at the end of each iteration.
        testing::BoxResponder boxes({QMessageBox::Ok});
        int found = 0;
        std::vector<db::Value> idsBefore;
        std::vector<db::Value> idsAfter;
        // Collects the ID of every row by walking the query from First to Eof, which moves the
        // query's current row.
        auto ids = [this] {
            std::vector<db::Value> values;
            for (dialog_->query.First(); !dialog_->query.Eof(); dialog_->query.Next()) {
                values.push_back(dialog_->query.FieldByName("ID").AsVariant());
            }
            return values;
        };
        whenModal(dialog_.get(), [&] {
            if (c.firstWord) {
                dialog_->ComboBox1->setCurrentText(QStringLiteral("Descrição"));
                dialog_->ComboBox2->setCurrentText(QStringLiteral("Contendo"));
                dialog_->Word_Search->setText(QString::fromUtf8(c.firstWord));
                EXPECT_EQ(dialog_->B_LocalizaClick(), c.rows);
            }
            idsBefore = ids();
            // A column the statement does not have: the database refuses the condition.
            dialog_->ComboBox1->addItem(QStringLiteral("COLUNA_INEXISTENTE"));
            // Choosing the added column makes the next search refer to a column the select lacks.
            dialog_->ComboBox1->setCurrentText(QStringLiteral("COLUNA_INEXISTENTE"));
            dialog_->Word_Search->setText("zzz");
            // The refused search must return -1 and leave the same IDs, in the same order, that
            // were read before it.
            found = dialog_->B_LocalizaClick();
            idsAfter = ids();
            dialog_->reject();
        });
        dialog_->Open(kSql, 1, 2, 1, pgWordSearch, "ID");
        EXPECT_EQ(found, -1);
        EXPECT_EQ(idsAfter.size(), static_cast<std::size_t>(c.rows));
        EXPECT_EQ(idsAfter, idsBefore);
        // Exactly one box, with the Critical icon, carries the database's message; its text goes
        // through textoOracle before comparing.
        ASSERT_EQ(boxes.seen().size(), 1u);
        EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Critical);
        EXPECT_EQ(testsupport::textoOracle(boxes.seen()[0].text.toStdString()),
                  "ORA-00904: \"COLUNA_INEXISTENTE\": identificador inválido");
    }
}

// After a search is set up and cancelled, the next Open starts with an empty word and the
// comparison back at Iniciado but keeps RadioMinuscula checked; with the word empty, B_Localiza is
// disabled again.
TEST_F(LookupTest, TheNextLookupOpensWithAnEmptyWordAndKeepsTheCaseOption) {
    whenModal(dialog_.get(), [&] {
        dialog_->RadioMinuscula->setChecked(true);
        dialog_->ComboBox2->setCurrentText(QStringLiteral("Contendo"));
        dialog_->Word_Search->setText(QStringLiteral("cab"));
        dialog_->reject();
    });
    dialog_->Open(kSql, 1, 2, 1, pgWordSearch, "ID");
    // Starting from "?" makes a step that never ran fail the emptiness check.
    QString word = QStringLiteral("?");
    QString comparison;
    bool minusculas = false;
    whenModal(dialog_.get(), [&] {
        word = dialog_->Word_Search->text();
        comparison = dialog_->ComboBox2->currentText();
        minusculas = dialog_->RadioMinuscula->isChecked();
        dialog_->reject();
    });
    dialog_->Open(kSql, 1, 2, 1, pgWordSearch, "ID");
    EXPECT_TRUE(word.isEmpty()) << word.toStdString();
    EXPECT_EQ(comparison, QStringLiteral("Iniciado"));
    EXPECT_TRUE(minusculas);
    EXPECT_FALSE(dialog_->B_Localiza->isEnabled());
}

// Clicking two column titles re-sorts without changing the rows found; the SQL must then hold one
// line starting with WHERE and one starting with ORDER BY, the last line, for the title clicked
// last.
TEST_F(LookupTest, TitleClickKeepsTheSearchAndLeavesOneOrdering) {
    std::vector<std::string> lines;
    whenModal(dialog_.get(), [&] {
        dialog_->ComboBox1->setCurrentText("Descrição");
        dialog_->ComboBox2->setCurrentText("Contendo");
        dialog_->Word_Search->setText("a");
        EXPECT_GT(dialog_->B_LocalizaClick(), 1);
        const int before = dialog_->query.RecordCount();
        dialog_->DBGrid1TitleClick(dialog_->DBGrid1->Model().ColumnOf("Nome"));
        dialog_->DBGrid1TitleClick(dialog_->DBGrid1->Model().ColumnOf("ID"));
        EXPECT_EQ(dialog_->query.RecordCount(), before);
        lines = dialog_->query.SQL().Lines();
        dialog_->reject();
    });
    dialog_->Open(kSql, 1, 3, 3, pgWordSearch, "Nome");
    int orderings = 0;
    int conditions = 0;
    for (const auto& line : lines) {
        // rfind with position 0 tests whether a line starts with the prefix.
        orderings += line.rfind("ORDER BY", 0) == 0;
        conditions += line.rfind("WHERE", 0) == 0;
    }
    EXPECT_EQ(orderings, 1);
    EXPECT_EQ(conditions, 1);
    EXPECT_EQ(lines.back(), "ORDER BY \"ID\"");
}

TEST_F(LookupTest, OkReturnsTheCurrentRowAndCancelReturnsNull) {
    whenModal(dialog_.get(), [&] {
        // OK returns a value from the current row, here the last one whose NOME is "500"; Cancel
        // returns null and leaves the query closed.
        dialog_->query.Last();
        dialog_->B_OK->click();
    });
    EXPECT_EQ(dialog_->Open(kSql, 2, 1, 1, pgSingle, "ID"), db::Value("500"));
    whenModal(dialog_.get(), [&] { dialog_->B_Cancela->click(); });
    EXPECT_TRUE(dialog_->Open(kSql, 1, 1, 1, pgSingle, "").isNull());
    EXPECT_FALSE(dialog_->query.Active());
}

TEST_F(LookupTest, SingleStyleHidesTheSearchPanel) {
    bool panelVisible = true;
    bool searchEnabled = true;
    whenModal(dialog_.get(), [&] {
        // With pgSingle the dialog, while shown, has Panel1 hidden and Pesquisar1 disabled.
        panelVisible = dialog_->Panel1->isVisible();
        searchEnabled = dialog_->Pesquisar1->isEnabled();
        dialog_->reject();
    });
    dialog_->Open(kSql, 1, 1, 1, pgSingle, "");
    EXPECT_FALSE(panelVisible);
    EXPECT_FALSE(searchEnabled);
}

TEST_F(LookupTest, EnterInTheWordSearchesAndASingleMatchIsChosen) {
    whenModal(dialog_.get(), [&] {
        dialog_->ComboBox1->setCurrentText("Nome");
        // keyClicks types "o'b" key by key and Return runs the search; the single match, row 3,
        // closes the dialog and its ID is returned.
        QTest::keyClicks(dialog_->Word_Search, "o'b");
        QTest::keyClick(dialog_->Word_Search, Qt::Key_Return);
    });
    EXPECT_EQ(dialog_->Open(kSql, 1, 2, 1, pgWordSearch, ""), db::Value(3));
}

TEST_F(LookupTest, RejectedSelectFailsOpenWithoutShowingTheDialog) {
    // A select the database refuses makes Open throw before the dialog is shown; ADD_FAILURE marks
    // the case where Open returned instead.
    try {
        dialog_->Open("SELECT NADA FROM TABELA_INEXISTENTE", 1, 1, 1, pgSingle, "");
        ADD_FAILURE() << "o texto recusado abriu";
    } catch (const std::exception& e) {
        EXPECT_EQ(testsupport::textoOracle(e.what()), "ORA-00942: a tabela ou view não existe");
    }
    EXPECT_FALSE(dialog_->isVisible());
}

}  // namespace
}  // namespace korva::framework
