/*
 * Drives a detail form, FormDetalhe, over the demo table with a cached-update query. It checks
 * saving, refused saves, the close question, deletion, a user without update rights, Enter-key
 * movement and ordering by grid title clicks. Most tests queue message-box answers with
 * BoxResponder and schedule keyboard and click steps with whenModal before calling NovoRegistro or
 * AlteraRegistro, which show the form modally. Each step runs once the form is the active modal
 * window and records results in locals. Those locals are checked after the modal call returns.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "db/abort.h"
#include "db/data_source.h"
#include "db/query.h"
#include "fixture.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_grid.h"
#include "framework/controls/db_memo.h"
#include "framework/forms/detail_grid.h"

namespace korva::framework {
namespace {

using testing::BoxResponder;
using testing::whenModal;

// A small detail screen over the test table: name (with an exit rule that completes the
// description), description, text and a grid.
class FormDetalhe : public TCF_DetailGridXE {
  public:
    // Every control is parented to ClientArea() and bound to ds. The form's QWidget base deletes
    // the controls, while the destructor only detaches them.
    explicit FormDetalhe(db::Query& query) : ds(&query) {
        setObjectName(QStringLiteral("FormDetalhe"));
        edtNome = addEdit("edtNome", "NOME");
        edtDescricao = addEdit("edtDescricao", "DESCRICAO");
        memo = new DBMemo(ClientArea());
        memo->setObjectName(QStringLiteral("DBMemo1"));
        memo->SetDataSource(&ds);
        memo->SetDataField("TEXTO");
        ClientLayout()->addWidget(memo);
        grid = new DBGrid(ClientArea());
        grid->setObjectName(QStringLiteral("DBGrid1"));
        grid->SetDataSource(&ds);
        ClientLayout()->addWidget(grid);
        FirstTabField = edtNome;
        // The exit rule counts its runs and, when NOME is set, writes "Descrição de " followed by
        // the name into DESCRICAO. For example, typing X produces "Descrição de X", which a later
        // test finds in the table.
        edtNome->OnExit = [this](QWidget*) {
            ++exitRuns;
            db::Query& q = *ds.DataSet();
            if (!q.FieldByName("NOME").IsNull()) {
                q.FieldByName("DESCRICAO")
                    .SetAsString("Descrição de " + q.FieldByName("NOME").AsString());
            }
        };
    }
    // Members are destroyed before the QWidget base deletes its children, so ds dies while the
    // controls still exist. Detaching them here keeps them from holding a pointer to a destroyed
    // data source.
    ~FormDetalhe() override {
        for (DataAwareControl* c :
             {static_cast<DataAwareControl*>(edtNome), static_cast<DataAwareControl*>(edtDescricao),
              static_cast<DataAwareControl*>(memo)}) {
            c->SetDataSource(nullptr);
        }
        grid->SetDataSource(nullptr);
    }

    // Each edit is appended to the client layout in call order, so the name edit comes before the
    // description edit.
    DBEdit* addEdit(const char* name, const char* field) {
        auto* edit = new DBEdit(ClientArea());
        edit->setObjectName(QString::fromUtf8(name));
        edit->SetDataSource(&ds);
        edit->SetDataField(field);
        ClientLayout()->addWidget(edit);
        return edit;
    }

    db::DataSource ds;
    DBEdit* edtNome;
    DBEdit* edtDescricao;
    DBMemo* memo;
    DBGrid* grid;
    // Tests read this counter to see whether leaving edtNome fired its rule.
    int exitRuns = 0;
};

class DetailFormTest : public testing::DemoSession {
  protected:
    void SetUp() override {
        DemoSession::SetUp();
        // Ids 1 and 2 exist before each test. AlteraRegistro after First() therefore edits the row
        // named "Primeiro".
        addRow(1, "Primeiro", "Descrição 1");
        addRow(2, "Segundo", "Descrição 2");
        prepare(query_, connection_);
    }

    // prepare is static so the read-only user's second connection can get an identically prepared
    // query.
    static void prepare(db::Query& query, db::Connection& connection) {
        query.SetConnection(&connection);
        query.SetSQLText(
            "SELECT ID_MODELO_DOCUMENTO, NOME, DESCRICAO, TEXTO, ATIVO FROM "
            "KORVA.MODELO_DOCUMENTO ORDER BY ID_MODELO_DOCUMENTO");
        // With cached updates, a posted row waits in the query until it is applied, which is why a
        // test can see UpdatesPending after Post.
        query.SetCachedUpdates(true);
        query.UpdateOptions().UpdateTableName = "KORVA.MODELO_DOCUMENTO";
        query.UpdateOptions().KeyFields = "ID_MODELO_DOCUMENTO";
        // Every inserted row gets id 10 and ATIVO 1, so tests find a new row with
        // ID_MODELO_DOCUMENTO = 10.
        query.AfterInsert = [](db::Query& q) {
            q.FieldByName("ID_MODELO_DOCUMENTO").SetAsInteger(10);
            q.FieldByName("ATIVO").SetAsInteger(1);
        };
        query.Open();
    }

    // Focus is set first so the key clicks reach this widget.
    static void type(QWidget* widget, const QString& text) {
        widget->setFocus();
        QTest::keyClicks(widget, text);
    }

    db::Query query_;
};

// silent chooses between db::Abort, which refuses without a message, and a thrown runtime_error,
// whose text the form shows in an error box.
struct RefusalCase {
    const char* name;
    bool silent;
};

// This lets gtest print each case by its name rather than as raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveRefusedTest : public DetailFormTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SaveRefusedTest, LeavesTheFormOpenInEditWithNothingWritten) {
    // In the silent case Abort leaves the lambda before the throw, because zero boxes are
    // expected. Otherwise the runtime_error text becomes the box text checked below.
    query_.BeforePost = [silent = GetParam().silent](db::Query&) {
        if (silent) db::Abort();
        throw std::runtime_error("Regra recusou o registro");
    };
    FormDetalhe form(query_);
    // The error box (when there is one) gets OK, the close question No.
    BoxResponder boxes(GetParam().silent ? std::vector<QMessageBox::StandardButton>{QMessageBox::No}
                                         : std::vector<QMessageBox::StandardButton>{
                                               QMessageBox::Ok, QMessageBox::No});
    bool openAfterSave = false;
    db::DataSetState stateAfterSave = db::DataSetState::Inactive;
    bool inTransaction = true;
    std::size_t boxesAfterSave = 0;
    whenModal(&form, [&] {
        type(form.edtNome, "Novo");
        form.B_Grava->click();
        openAfterSave = form.isVisible();
        stateAfterSave = query_.State();
        // A refused save must leave no transaction open on the connection.
        inTransaction = connection_.InTransaction();
        boxesAfterSave = boxes.seen().size();
        form.close();  // the question is answered No: discard
    });
    // The form is shown modally for a new row, and the call returns after the step closes it.
    form.NovoRegistro(query_);
    EXPECT_TRUE(openAfterSave);
    // The state is still Insert after the refusal, so the typed row stays on screen for
    // correction.
    EXPECT_EQ(stateAfterSave, db::DataSetState::Insert);
    EXPECT_FALSE(inTransaction);
    // countRows reads through connection_, so a count of 2 means the refused row never reached the
    // table.
    EXPECT_EQ(countRows(), 2);
    if (GetParam().silent) {
        EXPECT_EQ(boxesAfterSave, 0u);
    } else {
        ASSERT_GE(boxesAfterSave, 1u);
        EXPECT_EQ(boxes.seen()[0].text, QStringLiteral("Regra recusou o registro"));
        EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Critical);
    }
    // After No on the close question, the insert is dropped and the query is back in Browse.
    EXPECT_EQ(query_.State(), db::DataSetState::Browse);
}

// The lambda names each instance after its case, so the instances are reported as .../SilentAbort
// and .../Error.
INSTANTIATE_TEST_SUITE_P(Refusals, SaveRefusedTest,
                         ::testing::Values(RefusalCase{"SilentAbort", true},
                                           RefusalCase{"Error", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DetailFormTest, GravaWritesTheRowAndCloses) {
    FormDetalhe form(query_);
    // Ok is only a fallback, because the final check expects no box at all.
    BoxResponder boxes({QMessageBox::Ok});
    whenModal(&form, [&] {
        type(form.edtNome, "Gravado");
        form.B_Grava->click();
    });
    form.NovoRegistro(query_);
    EXPECT_FALSE(form.isVisible());
    // The row is found through connection_, so Grava also applied the cached insert before
    // closing.
    EXPECT_EQ(countRows("ID_MODELO_DOCUMENTO = 10 AND NOME = 'Gravado'"), 1);
    EXPECT_TRUE(boxes.seen().empty());
}

TEST_F(DetailFormTest, NovoRunsTheExitRuleOfTheFieldJustTyped) {
    FormDetalhe form(query_);
    BoxResponder boxes({QMessageBox::No});
    db::DataSetState stateAfterNovo = db::DataSetState::Inactive;
    int exitRunsAtNovo = 0;
    whenModal(&form, [&] {
        type(form.edtNome, "X");
        // Novo writes the typed record and starts another insert. The row with id 10 carries the
        // rule's description only if the exit rule ran first.
        form.B_Novo->click();
        exitRunsAtNovo = form.exitRuns;
        stateAfterNovo = query_.State();
        form.close();
    });
    form.NovoRegistro(query_);
    EXPECT_EQ(exitRunsAtNovo, 1);
    EXPECT_EQ(countRows("ID_MODELO_DOCUMENTO = 10 AND DESCRICAO = 'Descrição de X'"), 1);
    EXPECT_EQ(stateAfterNovo, db::DataSetState::Insert);
}

TEST_F(DetailFormTest, CancelOnTheCloseQuestionKeepsTheValues) {
    FormDetalhe form(query_);
    // Cancel answers the first close question and No answers the second.
    BoxResponder boxes({QMessageBox::Cancel, QMessageBox::No});
    bool openAfterCancel = false;
    QString textAfterCancel;
    std::string fieldAfterCancel;
    whenModal(&form, [&] {
        // The whole text is selected so typing replaces "Primeiro" instead of appending to it.
        form.edtNome->selectAll();
        type(form.edtNome, "Alterado");
        form.close();
        openAfterCancel = form.isVisible();
        textAfterCancel = form.edtNome->text();
        // The typed value has already reached the field buffer, and Cancel keeps it there as well
        // as in the edit.
        fieldAfterCancel = query_.FieldByName("NOME").AsString();
        form.close();
    });
    query_.First();
    form.AlteraRegistro(query_);
    ASSERT_GE(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    EXPECT_EQ(boxes.seen()[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_TRUE(openAfterCancel);
    EXPECT_EQ(textAfterCancel, QStringLiteral("Alterado"));
    EXPECT_EQ(fieldAfterCancel, "Alterado");
    EXPECT_EQ(countRows("NOME = 'Primeiro'"), 1);  // No discarded the change
}

TEST_F(DetailFormTest, UserWithoutUpdateRightSeesOnlySairAndIsNeverAsked) {
    // This is a second connection logged on as CONSULTA, a user the test expects to have no update
    // rights.
    db::Connection consulta;
    logOn(consulta, "CONSULTA");
    db::Query query;
    prepare(query, consulta);
    FormDetalhe form(query);
    // Yes is not one of the warning's buttons, so BoxResponder closes that box instead of clicking
    // a button.
    BoxResponder boxes({QMessageBox::Yes});
    bool novo = true, grava = true, sair = false, gridReadOnly = false;
    db::DataSetState estado = db::DataSetState::Inactive;
    bool edicaoRecusada = false;
    QString nomeAposSair;
    whenModal(&form, [&] {
        novo = form.B_Novo->isEnabled();
        grava = form.B_Grava->isEnabled();
        sair = form.B_Sair->isEnabled();
        gridReadOnly = form.grid->ReadOnly();
        estado = query.State();
        // A rule that tries to write stops quietly: the datasets refuse, not only the buttons.
        try {
            query.Edit();
        } catch (const db::SilentAbort&) {
            edicaoRecusada = true;
        }
        // The text is typed and then focus moves away. The edit must still show "Primeiro", and
        // the exit rule must not run.
        type(form.edtNome, "mudado");
        form.edtDescricao->setFocus();
        QApplication::processEvents();
        nomeAposSair = form.edtNome->text();
        form.B_Sair->click();
    });
    form.AlteraRegistro(query);
    EXPECT_EQ(estado, db::DataSetState::Browse);
    EXPECT_TRUE(edicaoRecusada);
    EXPECT_EQ(nomeAposSair, QStringLiteral("Primeiro"));
    EXPECT_EQ(form.exitRuns, 0);
    EXPECT_FALSE(query.ConsultMode());
    EXPECT_FALSE(novo);
    EXPECT_FALSE(grava);
    EXPECT_TRUE(sair);
    EXPECT_TRUE(gridReadOnly);
    EXPECT_TRUE(boxes.seen().empty());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(countRows("NOME = 'Primeiro'"), 1);
    EXPECT_GT(form.SavedObjectsCount(), 1);
    EXPECT_FALSE(form.OnShow);  // parked in entry 0 while read-only

    // A new record is refused with a warning, and the form is not shown.
    form.NovoRegistro(query);
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].text,
              QStringLiteral("Usuário sem permissão para incluir registros."));
    EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Warning);
    // The second connection is closed here, because TearDown only closes connection_.
    consulta.Close();
}

TEST_F(DetailFormTest, ExcluiRegistroAsksAndDeletesAtOnce) {
    FormDetalhe form(query_);
    // No answers the first delete question and Yes answers the second.
    BoxResponder boxes({QMessageBox::No, QMessageBox::Yes});
    query_.First();
    // The result mirrors the answer: false after No, with two rows left, and true after Yes, with
    // one row. The delete is written at once despite cached updates.
    EXPECT_FALSE(form.ExcluiRegistro(query_, true));
    EXPECT_EQ(countRows(), 2);
    EXPECT_TRUE(form.ExcluiRegistro(query_, true));
    EXPECT_EQ(countRows(), 1);
    ASSERT_EQ(boxes.seen().size(), 2u);
    EXPECT_EQ(boxes.seen()[0].text, QStringLiteral("Deseja excluir registro?"));
    EXPECT_EQ(boxes.seen()[0].buttons, QMessageBox::Yes | QMessageBox::No);
    // ExcluiRegistro asks and deletes without ever showing the form.
    EXPECT_FALSE(form.isVisible());
}

TEST_F(DetailFormTest, EnterMovesOnInEditsStartsALineInMemosAndWrapsGridColumns) {
    FormDetalhe form(query_);
    BoxResponder boxes({QMessageBox::No});
    QWidget* afterEdit = nullptr;
    QString nameText;
    QString memoText;
    int columnBefore = -1, columnAfter = -1;
    whenModal(&form, [&] {
        form.edtNome->setFocus();
        // end(false) moves the cursor after "Primeiro" without selecting, so the typed text is
        // appended, giving "Primeiroab".
        form.edtNome->end(false);
        QTest::keyClicks(form.edtNome, "ab");
        QTest::keyClick(form.edtNome, Qt::Key_Return);
        afterEdit = QApplication::focusWidget();
        nameText = form.edtNome->text();

        form.memo->setFocus();
        QTest::keyClicks(form.memo, "a");
        // In the memo, Return starts a new line instead of moving focus, giving "a\nb".
        QTest::keyClick(form.memo, Qt::Key_Return);
        QTest::keyClicks(form.memo, "b");
        memoText = form.memo->toPlainText();

        form.grid->setFocus();
        const int last = form.grid->Model().columnCount() - 1;
        // The last of the five SELECT columns is index 4, so Return has to wrap to index 0.
        form.grid->SetSelectedIndex(last);
        columnBefore = form.grid->SelectedIndex();
        QTest::keyClick(form.grid, Qt::Key_Return);
        columnAfter = form.grid->SelectedIndex();
        form.close();
    });
    query_.First();
    form.AlteraRegistro(query_);
    EXPECT_EQ(afterEdit, form.edtDescricao);
    EXPECT_EQ(nameText, QStringLiteral("Primeiroab"));
    EXPECT_EQ(memoText, QStringLiteral("a\nb"));
    EXPECT_EQ(columnBefore, 4);
    EXPECT_EQ(columnAfter, 0);
}

TEST_F(DetailFormTest, TwoTitleClicksLeaveOneOrderingLine) {
    // The text ends with an unquoted ORDER BY line, so only ordering lines added by CliqueTitulo
    // start with ORDER BY followed by a quote.
    query_.SQL().Assign({"SELECT ID_MODELO_DOCUMENTO, NOME, DESCRICAO, TEXTO, ATIVO",
                         "FROM KORVA.MODELO_DOCUMENTO", "/* Clausula WHERE */",
                         "/* Clausula ORDER BY */", "ORDER BY ID_MODELO_DOCUMENTO"});
    query_.Open();
    FormDetalhe form(query_);
    // Columns 1 and 2 are NOME and DESCRICAO. The second click must replace the first click's
    // ordering, not add another line.
    form.CliqueTitulo(*form.grid, 1);
    form.CliqueTitulo(*form.grid, 2);
    int orderings = 0;
    for (const auto& line : query_.SQL().Lines()) orderings += line.rfind("ORDER BY \"", 0) == 0;
    EXPECT_EQ(orderings, 1);
    EXPECT_EQ(query_.SQL().Lines().back(), "ORDER BY \"DESCRICAO\"");
    // The query is read again under the new ordering and is left open.
    EXPECT_TRUE(query_.Active());
}

// Reading the query again would drop a change not yet written: the click waits for it.
TEST_F(DetailFormTest, ATitleClickLeavesAQueryWithUnwrittenChangesAsItIs) {
    query_.SQL().Assign({"SELECT ID_MODELO_DOCUMENTO, NOME, DESCRICAO, TEXTO, ATIVO",
                         "FROM KORVA.MODELO_DOCUMENTO", "/* Clausula WHERE */",
                         "/* Clausula ORDER BY */", "ORDER BY ID_MODELO_DOCUMENTO"});
    query_.Open();
    FormDetalhe form(query_);
    const std::vector<std::string> antes = query_.SQL().Lines();
    // The first click comes while the row is still in Edit. The second comes after Post, when the
    // change exists only in the cache.
    query_.Edit();
    query_.FieldByName("NOME").SetAsString("Pendente");
    form.CliqueTitulo(*form.grid, 2);
    query_.Post();
    ASSERT_TRUE(query_.UpdatesPending());
    form.CliqueTitulo(*form.grid, 2);
    // Neither click changed the SQL text, and the unwritten NOME value survives.
    EXPECT_EQ(query_.SQL().Lines(), antes);
    EXPECT_TRUE(query_.UpdatesPending());
    EXPECT_EQ(query_.FieldByName("NOME").AsString(), "Pendente");
}

TEST_F(DetailFormTest, ExitRuleAbortKeepsTheFocusInTheEdit) {
    FormDetalhe form(query_);
    // The name rule is replaced by one that only aborts, so leaving the edit must be refused
    // without a message.
    form.edtNome->OnExit = [](QWidget*) { db::Abort(); };
    BoxResponder boxes({QMessageBox::No});
    QWidget* focusAfterTab = nullptr;
    whenModal(&form, [&] {
        form.edtNome->setFocus();
        QTest::keyClick(form.edtNome, Qt::Key_Tab);
        focusAfterTab = QApplication::focusWidget();
        // The rule is cleared before closing, so leaving the edit during close is not refused
        // again.
        form.edtNome->OnExit = nullptr;
        form.close();
    });
    query_.First();
    form.AlteraRegistro(query_);
    EXPECT_EQ(focusAfterTab, form.edtNome);
    EXPECT_TRUE(boxes.seen().empty());
}

}  // namespace
}  // namespace korva::framework
