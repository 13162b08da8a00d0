// The sub-page "Análise Crédito": the enabling and the rights, the approval panel, the range
// and user checks of the approval levels, a level post that saves the record first, the
// credit limits written at once beside the record, and the copy to the group.

#include "parametros/pages/credito_icms_devolucao/pagina_analise_credito.h"

#include <QAction>
#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <fstream>

#include "db/connection.h"
#include "db/field.h"
#include "db/query.h"
#include "detalhe_fixture.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_grid.h"
#include "framework/controls/db_radio_group.h"
#include "parametros/pages/credito_icms_devolucao/analise_credito_alcadas.h"
#include "parametros/pages/credito_icms_devolucao/analise_credito_copia.h"
#include "parametros/patterns/grade_companheira.h"

namespace korva::parametros::testing {
namespace {

// Fixture over DetalheTest for the "Análise Crédito" sub-page: it opens a company's record, brings
// the sub-page forward, reaches the queries of levels, authorised users and credit limits, and
// drives grids and menus the way a user would.
class PaginaAnaliseCreditoTest : public DetalheTest {
  protected:
    // The outer tab is made current first, then the sub-page inside it. The returned page belongs
    // to detalhe_ and lives only as long as that screen.
    PaginaAnaliseCredito& abre(int empresa) {
        TF_ParametrosVendaDetalhe& tela = abreAlteracao(empresa);
        tela.PageControl1->setCurrentWidget(tela.TabSheet9);
        ativaSubpagina();
        return *tela.paginaAnaliseCredito;
    }
    // "Análise Crédito" becomes the active sub-page of "Crédito e Cobrança".
    void ativaSubpagina() {
        auto* abas = detalhe_->findChild<QTabWidget*>(QStringLiteral("PageControlCredito"));
        auto* subpagina = detalhe_->findChild<QWidget*>(QStringLiteral("tsAnaliseCredito"));
        ASSERT_TRUE(abas && subpagina);
        // Qt's setCurrentWidget on the widget that is already current emits no change. Stepping to
        // index 0 first makes the next line a real switch, so the page's activation rule runs
        // again, for example after NO_Update has been set.
        if (abas->count() > 1 && abas->currentWidget() == subpagina) abas->setCurrentIndex(0);
        abas->setCurrentWidget(subpagina);
        // The sub-page alone in its set is active from the start: the show ran its rule.
        if (abas->count() == 1) detalhe_->paginaAnaliseCredito->SubpaginaAtivada();
    }
    // Each accessor goes through detalhe_, so it is valid only after abre. niveis holds the
    // approval levels, autorizados the users of the current level, and limites the per-user credit
    // limits.
    AlcadasAnaliseCredito& alcadas() { return *detalhe_->paginaAnaliseCredito->Alcadas; }
    db::Query& niveis() { return alcadas().Qr_Alcada_Limite_Credito->Query; }
    db::Query& autorizados() { return alcadas().Qr_Alcada_Limite_Credito_Usuario->Query; }
    db::Query& limites() { return detalhe_->paginaAnaliseCredito->Q_AnaliseCredito->Query; }

    // Matches the exact action text, '&' mnemonic included, and returns the first match. A missing
    // item throws, so a renamed menu entry fails the test instead of leading to a null
    // dereference.
    static QAction& item(framework::DBGrid& grade, const char* texto) {
        for (QAction* action : grade.actions()) {
            if (action->text() == QString::fromUtf8(texto)) return *action;
        }
        throw std::runtime_error("item de menu ausente");
    }
    // Types a value into the cell of the grid's current row, as the grid's editor commits it.
    static void digitaCelula(framework::DBGrid& grade, const char* campo, const QString& texto) {
        // The edit goes through the grid's model with EditRole, not the dataset, so whatever the
        // model does on commit runs as it would for a typed cell.
        framework::DataSetModel& modelo = grade.Model();
        const QModelIndex celula =
            modelo.index(modelo.CurrentRow(), modelo.ColumnOf(QString::fromUtf8(campo)));
        // ColumnOf gives a negative column for a field the grid does not show, which makes the
        // index invalid. The ASSERT then returns from this helper before setData.
        ASSERT_TRUE(celula.isValid()) << campo;
        modelo.setData(celula, texto, Qt::EditRole);
    }
    // A new level typed and posted with "Modi&fica" (Enter).
    void digitaNivel(const QString& inicial, const QString& fim) {
        // Clicking the add button must leave the levels query in Insert; otherwise the typed
        // values would land on an existing row.
        alcadas().btnAdicionaAlcada->click();
        ASSERT_EQ(niveis().State(), db::DataSetState::Insert);
        digitaCelula(*alcadas().grdAlcada, "VALOR_INICIAL", inicial);
        digitaCelula(*alcadas().grdAlcada, "VALOR_FINAL", fim);
        // Posting through the grid's menu action runs the page's own checks and the record save,
        // which the tests below observe.
        item(*alcadas().grdAlcada, "Modi&fica").trigger();
    }
    // The count is taken as the first value of a single-value query, read as an int.
    std::int64_t contagem(const std::string& sql) { return escalar(sql).toInt(); }

    // The session as another demo user (the fixture logs on as ADMIN).
    void entraComo(const std::string& usuario) {
        // Lines of the users file have the form USER=password, and the prefix test keeps the last
        // line that matches. With no matching line the password stays empty.
        std::ifstream arquivo(demo_->usuarios());
        std::string senha;
        for (std::string linha; std::getline(arquivo, linha);) {
            if (linha.rfind(usuario + "=", 0) == 0) senha = linha.substr(usuario.size() + 1);
        }
        db::Connection& conexao = sessao_->DBXConnection;
        // The shared session connection is closed and reopened under the new user. Every query
        // after it, the screen's own included, runs with that user's rights until
        // entraComo("ADMIN") restores the fixture's user.
        conexao.Close();
        conexao.SetUserName(usuario);
        conexao.SetPassword(senha);
        conexao.Open();
    }
};

// The cases run in order on one screen, each starting from the state the previous one left. The
// data controls follow only the check box, while the write buttons, the level grid's actions and
// both grids' ReadOnly follow both the check box and the alter right.
TEST_F(PaginaAnaliseCreditoTest, TheCheckBoxAndTheAlterRightGovernTheSubPage) {
    PaginaAnaliseCredito& pagina = abre(1);
    AlcadasAnaliseCredito& niveisUi = alcadas();
    const std::vector<QWidget*> escrita = {
        pagina.btnAdicionaLimite,        pagina.btnExcluiLimite,
        pagina.btnCopiarRegras,          niveisUi.btnAdicionaAlcada,
        niveisUi.btnExcluiAlcada,        niveisUi.btnAdicionaUsuarioAlcada,
        niveisUi.btnExcluiUsuarioAlcada,
    };
    const std::vector<QWidget*> controlados = {
        pagina.grdLimiteCredito,
        pagina.rdgAlcadaAprovacao,
        pagina.rdgDesbloqueioInadimplentes,
        pagina.rdgDesbloqueioInativos,
        niveisUi.grdAlcada,
        niveisUi.grdAlcadaUsuario,
    };
    // controlados is the expected enabled state of the data controls. escrita is the expected
    // enabled state of the write buttons and grid actions, and the inverse of both grids'
    // ReadOnly.
    struct Caso {
        const char* nome;
        std::function<void()> acao;
        bool controlados;
        bool escrita;
    };
    const Caso casos[] = {
        {"record with the control on", [] {}, true, true},
        {"box cleared", [&] { pagina.chkAtivarControleAnaliseCredito->click(); }, false, false},
        {"box ticked again", [&] { pagina.chkAtivarControleAnaliseCredito->click(); }, true, true},
        {"user without the alter right",
         [&] {
             // Setting NO_Update removes the alter right. Re-activating the sub-page makes its
             // rule read the flag again.
             detalhe_->NO_Update = true;
             ativaSubpagina();
         },
         true, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The second click re-ticks the box the first click cleared, so the case order matters.
        caso.acao();
        for (QWidget* w : controlados)
            EXPECT_EQ(w->isEnabled(), caso.controlados) << w->objectName().toStdString();
        for (QWidget* w : escrita)
            EXPECT_EQ(w->isEnabled(), caso.escrita) << w->objectName().toStdString();
        for (QAction* a : niveisUi.grdAlcada->actions()) EXPECT_EQ(a->isEnabled(), caso.escrita);
        EXPECT_EQ(niveisUi.grdAlcada->ReadOnly(), !caso.escrita);
        EXPECT_EQ(pagina.grdLimiteCredito->ReadOnly(), !caso.escrita);
    }
    // Without the right nothing is written, whichever way the action is reached.
    const auto antes = contagem("SELECT COUNT(*) FROM KORVA_VEN.ALCADA_LIMITE_CREDITO");
    item(*niveisUi.grdAlcada, "Ad&iciona").trigger();
    niveisUi.AdicionaAlcada();
    EXPECT_EQ(niveis().State(), db::DataSetState::Browse);
    Caixas caixas;
    pagina.btnCopiarRegrasClick();
    EXPECT_TRUE(caixas.vistas().empty());
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA_VEN.ALCADA_LIMITE_CREDITO"), antes);
}

// Item 1 is clicked first and item 0 last, so the loop ends with the levels shown and both queries
// reopened for the record counts that follow.
TEST_F(PaginaAnaliseCreditoTest, NaoUtilizaHidesTheLevelsAndShowsTheApproveColumn) {
    PaginaAnaliseCredito& pagina = abre(1);
    struct Caso {
        int item;  // 0 "Utiliza", 1 "Não Utiliza"
        bool painel;
    };
    for (const Caso caso : {Caso{1, false}, Caso{0, true}}) {
        SCOPED_TRACE(caso.item);
        pagina.rdgAlcadaAprovacao->Button(caso.item)->click();
        // The radio choice is written at once into the list's main table: 1 when "Utiliza" is
        // chosen, 0 when "Não Utiliza" is chosen.
        EXPECT_EQ(lista_->MainTable.FieldByName("ALCADA_APROVAR_AVFINANCEIRA").AsInteger(),
                  caso.painel ? 1 : 0);
        EXPECT_EQ(alcadas().pnlAlcadas->isVisible(), caso.painel);
        EXPECT_EQ(pagina.grdLimiteCredito->Model().ColumnOf(QStringLiteral("APROVAR_CREDITO")) >= 0,
                  !caso.painel)
            << "the column Aprovar is shown exactly when the panel is not";
        EXPECT_EQ(niveis().Active(), caso.painel);
        EXPECT_EQ(autorizados().Active(), caso.painel) << "the users follow their level";
    }
    // After "Utiliza" the reopened queries hold the demo data: two levels, and two users on the
    // first level, which is the current one.
    EXPECT_EQ(niveis().RecordCount(), 2);
    EXPECT_EQ(autorizados().RecordCount(), 2) << "the users of the first level";
}

// The tables are emptied down to one level, 1000 to 5000, before the screen opens, so the grid
// reads only that level. Both bounds are inclusive, and typed decimals use a comma.
TEST_F(PaginaAnaliseCreditoTest, LevelRangesAreCheckedWithInclusiveBounds) {
    executa("DELETE FROM KORVA_VEN.ALCADA_LIMITE_CREDITO_USUARIO");
    executa("DELETE FROM KORVA_VEN.ALCADA_LIMITE_CREDITO");
    executa(
        "INSERT INTO KORVA_VEN.ALCADA_LIMITE_CREDITO (ID_ALCADA_LIMITE_CREDITO, VALOR_INICIAL, "
        "VALOR_FINAL) VALUES (1, 1000, 5000)");
    abre(1);
    const std::string sobreposta =
        "Atenção! Já existe faixa de valor cadastrada para o intervalo informado.!";
    struct Caso {
        const char* inicial;
        const char* fim;
        std::string mensagem;  // empty: accepted
    };
    // Accepted cases add rows that later cases run into. For example, 0 to 999,99 is accepted, and
    // then 900 to 950 falls inside it.
    const Caso casos[] = {
        {"0", "1000", sobreposta},     // meets the other level at its first value
        {"5000", "6000", sobreposta},  // meets it at its last value
        {"2000", "3000", sobreposta},  // inside it
        {"0", "9000", sobreposta},     // around it
        {"500", "100",
         "Atenção! O Valor Final [ 100 ] não pode ser Menor que Valor Inicial [ 500 ]."},
        {"", "100", "Atenção! É obrigatório informar o Valor Inicial da Alçada."},
        {"100", "", "Atenção! É obrigatório informar o Valor Final da Alçada."},
        {"0", "999,99", ""},
        {"5000,01", "9000", ""},
        {"900", "950", sobreposta},  // a level accepted just before, not read again
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.inicial) + " a " + caso.fim);
        // Each case gets its own box recorder, so vistas() holds only the boxes of that case.
        Caixas caixas;
        digitaNivel(QString::fromUtf8(caso.inicial), QString::fromUtf8(caso.fim));
        if (caso.mensagem.empty()) {
            EXPECT_TRUE(caixas.vistas().empty());
            EXPECT_EQ(niveis().State(), db::DataSetState::Browse);
            EXPECT_FALSE(niveis().UpdatesPending()) << "written at once";
            continue;
        }
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto.toStdString(), caso.mensagem);
        EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::Warning);
        EXPECT_EQ(niveis().State(), db::DataSetState::Insert) << "the row stays in editing";
        // Cancelling the refused row lets the next digitaNivel start a fresh insert, which its
        // Insert assertion requires.
        niveis().Cancel();
    }
    // The count is the seeded level plus the two accepted cases: 1 + 2 = 3.
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA_VEN.ALCADA_LIMITE_CREDITO"), 3);

    // A level another session wrote after the grid was read is found in the database.
    executa(
        "INSERT INTO KORVA_VEN.ALCADA_LIMITE_CREDITO (ID_ALCADA_LIMITE_CREDITO, VALOR_INICIAL, "
        "VALOR_FINAL) VALUES (2, 10000, 20000)");
    // 20000 to 30000 touches the new 10000 to 20000 level at 20000. That level exists only in the
    // table, so the refusal shows the check reads the database and not only the grid's rows.
    Caixas caixas;
    digitaNivel(QStringLiteral("20000"), QStringLiteral("30000"));
    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_EQ(caixas.vistas()[0].texto.toStdString(), sobreposta);
}

// Only the initial value is typed, into a live cell editor. The "Valor Final" message therefore
// proves the post ran after the editor's 700000 had reached the row.
TEST_F(PaginaAnaliseCreditoTest, EnterInACellBeingTypedPostsTheLevelWithTheTypedValue) {
    abre(1);
    framework::DBGrid& grade = *alcadas().grdAlcada;
    alcadas().btnAdicionaAlcada->click();
    const QModelIndex inicial =
        grade.Model().index(grade.Model().CurrentRow(), grade.Model().ColumnOf("VALOR_INICIAL"));
    grade.setCurrentIndex(inicial);
    grade.edit(inicial);
    // edit opens the delegate's editor for the cell, and indexWidget returns that editor widget.
    QWidget* editor = grade.indexWidget(inicial);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("700000"));
    // The recorder starts after the typing and just before Return, so it sees only the post's box.
    Caixas caixas;
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_EQ(caixas.vistas()[0].texto.toStdString(),
              "Atenção! É obrigatório informar o Valor Final da Alçada.")
        << "the typed initial value reached the row before the post";
    EXPECT_DOUBLE_EQ(niveis().FieldByName("VALOR_INICIAL").AsFloat(), 700000.0);
    EXPECT_EQ(niveis().State(), db::DataSetState::Insert);
}

TEST_F(PaginaAnaliseCreditoTest, ALevelPostSavesTheRecordFirstAndARefusedSavePostsNothing) {
    abre(1);
    // Counts levels starting at 600000. The first part expects 0 of them, so none exists before
    // the successful post.
    const auto nivelGravado = [&] {
        return contagem(
            "SELECT COUNT(*) FROM KORVA_VEN.ALCADA_LIMITE_CREDITO WHERE VALOR_INICIAL = 600000");
    };
    // A record the save refuses: the level is not written.
    detalhe_->Escreve("SERIE_NFE_ENT_PRODUTOR_RURAL", db::Value("100"));
    {
        // A series of "100" makes the record save refuse with a message naming the field. The
        // level then stays in Insert and is not written, and the main table stays in Edit.
        Caixas caixas;
        digitaNivel(QStringLiteral("600000"), QStringLiteral("700000"));
        ASSERT_FALSE(caixas.vistas().empty());
        EXPECT_NE(
            caixas.vistas()[0].texto.toStdString().find("Série de NF-e Entrada Produtor Rural"),
            std::string::npos)
            << caixas.vistas()[0].texto.toStdString();
        EXPECT_EQ(niveis().State(), db::DataSetState::Insert);
        EXPECT_EQ(nivelGravado(), 0);
        EXPECT_EQ(lista_->MainTable.State(), db::DataSetState::Edit);
        // Dropping the refused row lets the second digitaNivel begin its own insert.
        niveis().Cancel();
    }
    // A record the save accepts: stored first, the level after it, the record back in edit.
    detalhe_->Escreve("SERIE_NFE_ENT_PRODUTOR_RURAL", db::Value("920"));
    detalhe_->Escreve("PERCENTUAL_LIMITE_TROCA", db::Value(3.5));
    // A valid series and a changed percentage make the save succeed. The level is written after
    // the record, and the main table returns to Edit.
    Caixas nenhuma;
    digitaNivel(QStringLiteral("600000"), QStringLiteral("700000"));
    EXPECT_TRUE(nenhuma.vistas().empty());
    EXPECT_EQ(nivelGravado(), 1);
    EXPECT_DOUBLE_EQ(
        escalar("SELECT PERCENTUAL_LIMITE_TROCA FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 1")
            .toDouble(),
        3.5);
    EXPECT_EQ(lista_->MainTable.State(), db::DataSetState::Edit);
    // Neither the record save nor the level post may leave a transaction open on the session
    // connection.
    EXPECT_FALSE(sessao_->DBXConnection.InTransaction());
}

// A level being typed when the screen closes is dropped with "Não" to the save question and
// written with "Sim".
TEST_F(PaginaAnaliseCreditoTest, ALevelBeingTypedIsKeptWhenTheCloseSaves) {
    // Each round builds a new screen. "Não" must drop both the typed level and the percentage;
    // "Sim" must store both.
    for (const QMessageBox::StandardButton resposta : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(resposta == QMessageBox::Yes ? "Sim" : "Não");
        const bool sim = resposta == QMessageBox::Yes;
        const double limiteTroca = sim ? 3.5 : 4.5;  // a change each time: the question comes
        abre(1);
        detalhe_->Escreve("PERCENTUAL_LIMITE_TROCA", db::Value(limiteTroca));
        alcadas().btnAdicionaAlcada->click();
        ASSERT_EQ(niveis().State(), db::DataSetState::Insert);
        digitaCelula(*alcadas().grdAlcada, "VALOR_INICIAL", QStringLiteral("600000"));
        digitaCelula(*alcadas().grdAlcada, "VALOR_FINAL", QStringLiteral("700000"));
        // The recorder answers the first box with resposta, here the close's save question.
        Caixas caixas({resposta});
        detalhe_->B_Sair->click();
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto.toStdString(),
                  "Dados alterados. Deseja gravar o registro?");
        EXPECT_FALSE(detalhe_->isVisible());
        EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA_VEN.ALCADA_LIMITE_CREDITO WHERE "
                           "VALOR_INICIAL = 600000 AND VALOR_FINAL = 700000"),
                  sim ? 1 : 0);
        // The stored percentage equals this round's value only when the answer was "Sim". The
        // "Não" round uses 4.5, which must not reach the table.
        EXPECT_EQ(escalar("SELECT PERCENTUAL_LIMITE_TROCA FROM korva_ven.parametros WHERE "
                          "CODIGO_EMPRESA = 1")
                          .toDouble() == limiteTroca,
                  sim);
        EXPECT_FALSE(sessao_->DBXConnection.InTransaction());
        // detalhe_ goes first because the screen edits the list's main table (see the MainTable
        // check below). The next round's abre then builds both again.
        detalhe_.reset();
        lista_.reset();
    }
}

TEST_F(PaginaAnaliseCreditoTest, AuthorisedUsersAreCheckedPerLevel) {
    abre(1);
    AlcadasAnaliseCredito& ui = alcadas();
    // Level 1 must be current before the lookup, because the offered names exclude the users
    // already on the current level.
    ASSERT_TRUE(niveis().Locate("ID_ALCADA_LIMITE_CREDITO", db::Value(1)));
    // The lookup offers only employees not yet authorised for the level.
    {
        // The lookup is answered with an empty value, which acts as a cancel. It only records the
        // names it offered, and no user row is added.
        Pesquisa pesquisa{db::Value{}};
        ui.btnAdicionaUsuarioAlcada->click();
        EXPECT_EQ(pesquisa.oferecidos(), (std::vector<std::string>{"CONSULTA", "FATURAMENTO"}))
            << "employees with a database account, not yet authorised";
        for (const char* presente : {"ADMIN", "VENDAS"}) {
            EXPECT_EQ(
                std::count(pesquisa.oferecidos().begin(), pesquisa.oferecidos().end(), presente), 0)
                << presente;
        }
        EXPECT_EQ(autorizados().State(), db::DataSetState::Browse) << "cancelled: no row";
    }
    struct Caso {
        int nivel;
        const char* digitado;
        std::string mensagem;  // empty: accepted
    };
    const Caso casos[] = {
        {1, "msouza", "Usuário não cadastrado!"},  // an employee without a database account
        {1, "vendas", "Usuário VENDAS já cadastrado para a faixa 0 a 50000!"},
        {2, "vendas", ""},  // the same user in another level
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.digitado);
        ASSERT_TRUE(niveis().Locate("ID_ALCADA_LIMITE_CREDITO", db::Value(caso.nivel)));
        // Each case types over the ADMIN row of the chosen level. The accepted level-2 case
        // replaces ADMIN with VENDAS there, which the count afterwards confirms.
        ASSERT_TRUE(autorizados().Locate("USUARIO", db::Value("ADMIN")));
        Caixas caixas;
        digitaCelula(*ui.grdAlcadaUsuario, "USUARIO", QString::fromUtf8(caso.digitado));
        if (caso.mensagem.empty()) {
            EXPECT_TRUE(caixas.vistas().empty());
            EXPECT_EQ(autorizados().State(), db::DataSetState::Browse);
            // MarcaUsuarioAlcada is "N" after an accepted name and "S" after a refused one. A
            // refused edit leaves the row in Edit until it is cancelled.
            EXPECT_EQ(ui.MarcaUsuarioAlcada.toStdString(), "N");
            continue;
        }
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto.toStdString(), caso.mensagem);
        EXPECT_EQ(ui.MarcaUsuarioAlcada.toStdString(), "S");
        EXPECT_EQ(autorizados().State(), db::DataSetState::Edit);
        autorizados().Cancel();
    }
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA_VEN.ALCADA_LIMITE_CREDITO_USUARIO WHERE "
                       "ID_ALCADA_LIMITE_CREDITO = 2 AND USUARIO = 'VENDAS'"),
              1);
    // A level that still has users is kept.
    Caixas caixas;
    // Level 2 is still current from the last case and still has users, so deleting it is refused
    // with one box and both levels remain.
    ui.btnExcluiAlcada->click();
    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_EQ(caixas.vistas()[0].texto.toStdString(),
              "Existe Usuários Autorizados Cadastrado para essa faixa.");
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA_VEN.ALCADA_LIMITE_CREDITO"), 2);
}

TEST_F(PaginaAnaliseCreditoTest, ACreditLimitDeletionKeepsTheRecordsEdits) {
    enum class Fim { Grava, SairGravando };
    // Both endings must keep the record's pending edits, the percentage and the radio item, across
    // a credit-limit deletion that is written at once.
    for (const Fim fim : {Fim::Grava, Fim::SairGravando}) {
        SCOPED_TRACE(fim == Fim::Grava ? "Grava" : "Sair");
        PaginaAnaliseCredito& pagina = abre(1);
        const double percentual = fim == Fim::Grava ? 3.5 : 4.5;
        detalhe_->Escreve("PERCENTUAL_LIMITE_TROCA", db::Value(percentual));
        pagina.rdgDesbloqueioInativos->Button(2)->click();  // "Necessita Aprovação"
        ASSERT_TRUE(limites().Locate("USUARIO", db::Value("VENDAS")));
        {
            Caixas caixas({QMessageBox::Yes});
            pagina.btnExcluiLimite->click();
            ASSERT_EQ(caixas.vistas().size(), 1u);
            EXPECT_EQ(caixas.vistas()[0].texto.toStdString(), "Deseja excluir registro?");
        }
        EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA_VEN.PERMISSAO_ANALISE_CREDITO WHERE "
                           "CODIGO_EMPRESA = 1 AND USUARIO = 'VENDAS'"),
                  0)
            << "written at once";
        // The deletion must not swap or reload the record being edited. The screen still points at
        // the list's main table.
        EXPECT_EQ(detalhe_->MainTable, &lista_->MainTable) << "the screen still edits the record";
        if (fim == Fim::Grava) {
            detalhe_->B_Grava->click();
        } else {
            Caixas caixas({QMessageBox::Yes});
            detalhe_->B_Sair->click();
        }
        EXPECT_FALSE(detalhe_->isVisible());
        EXPECT_DOUBLE_EQ(escalar("SELECT PERCENTUAL_LIMITE_TROCA FROM korva_ven.parametros WHERE "
                                 "CODIGO_EMPRESA = 1")
                             .toDouble(),
                         percentual);
        EXPECT_EQ(escalar("SELECT APROVAR_DESBLOQUEIO_INATIVOS FROM korva_ven.parametros WHERE "
                          "CODIGO_EMPRESA = 1")
                      .toInt(),
                  2);
        detalhe_.reset();
        lista_.reset();
        // Putting back the deleted VENDAS row lets the second round find it again with Locate.
        executa(
            "INSERT INTO KORVA_VEN.PERMISSAO_ANALISE_CREDITO (ID_PERMISSAO_CREDITO, "
            "CODIGO_EMPRESA, USUARIO, SOLICITAR_CREDITO, APROVAR_CREDITO) VALUES (1, 1, 'VENDAS', "
            "1, 0)");
    }
}

TEST_F(PaginaAnaliseCreditoTest, CreditLimitsAreAddedOnceAndTheirFlagsWrittenAtOnce) {
    PaginaAnaliseCredito& pagina = abre(1);
    {
        // The lookup answers CONSULTA. Users who already have a limit, ADMIN and VENDAS here, must
        // not be offered.
        Pesquisa pesquisa(db::Value("CONSULTA"));
        pagina.btnAdicionaLimite->click();
        for (const char* presente : {"ADMIN", "VENDAS"}) {
            EXPECT_EQ(
                std::count(pesquisa.oferecidos().begin(), pesquisa.oferecidos().end(), presente), 0)
                << presente;
        }
    }
    ASSERT_TRUE(limites().Locate("USUARIO", db::Value("CONSULTA")));
    // The new limit row is written at once, with nothing left pending in the query.
    EXPECT_FALSE(limites().UpdatesPending());
    framework::DataSetModel& modelo = pagina.grdLimiteCredito->Model();
    const QModelIndex solicitar =
        modelo.index(modelo.CurrentRow(), modelo.ColumnOf(QStringLiteral("SOLICITAR_CREDITO")));
    EXPECT_EQ(modelo.data(solicitar, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // Setting the check state through the model, as a click on the box would, writes
    // SOLICITAR_CREDITO at once and leaves the query in Browse.
    modelo.setData(solicitar, Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(limites().State(), db::DataSetState::Browse);
    EXPECT_EQ(escalar("SELECT SOLICITAR_CREDITO FROM KORVA_VEN.PERMISSAO_ANALISE_CREDITO WHERE "
                      "CODIGO_EMPRESA = 1 AND USUARIO = 'CONSULTA'")
                  .toInt(),
              1);
}

TEST_F(PaginaAnaliseCreditoTest, CopiarRegrasSavesFirstAndReachesOnlyPermittedCompanies) {
    // Company 3 joins the group of 1; VENDAS is permitted companies 1 and 2 only.
    executa("INSERT INTO KORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (1, 3)");
    struct Caso {
        const char* usuario;
        bool empresa3;
    };
    for (const Caso caso : {Caso{"VENDAS", false}, Caso{"ADMIN", true}}) {
        SCOPED_TRACE(caso.usuario);
        // Companies 2 and 3 are reset to 0 before each round, so a 2 found afterwards can only
        // come from this round's copy.
        executa(
            "UPDATE korva_ven.parametros SET APROVAR_DESBLOQUEIO_INATIVOS = 0 WHERE "
            "CODIGO_EMPRESA IN (2, 3)");
        entraComo(caso.usuario);
        PaginaAnaliseCredito& pagina = abre(1);
        // Company 1 reading 2 afterwards therefore shows the copy saved the record before copying.
        pagina.rdgDesbloqueioInativos->Button(2)->click();  // not saved yet
        // The scripted answers go in order: Yes to the copy question, then Ok to the success box.
        Caixas caixas({QMessageBox::Yes, QMessageBox::Ok});
        pagina.btnCopiarRegras->click();
        ASSERT_EQ(caixas.vistas().size(), 2u);
        EXPECT_EQ(caixas.vistas()[0].texto.toStdString(),
                  "Deseja copiar essas regras para todas as filiais relacionadas a essa empresa?");
        EXPECT_EQ(caixas.vistas()[1].texto.toStdString(), "Copia realizada com sucesso");
        EXPECT_FALSE(sessao_->DBXConnection.InTransaction());
        EXPECT_EQ(lista_->MainTable.State(), db::DataSetState::Edit);
        const auto inativos = [&](int empresa) {
            return escalar(
                       "SELECT APROVAR_DESBLOQUEIO_INATIVOS FROM korva_ven.parametros WHERE "
                       "CODIGO_EMPRESA = " +
                       std::to_string(empresa))
                .toInt();
        };
        EXPECT_EQ(inativos(1), 2) << "the record was saved before the copy";
        EXPECT_EQ(inativos(2), 2);
        // Company 3 is in the group of company 1, but only ADMIN is permitted it, so VENDAS's copy
        // leaves it at 0.
        EXPECT_EQ(inativos(3), caso.empresa3 ? 2 : 0);
        detalhe_.reset();
        lista_.reset();
        // Logging back in as ADMIN lets the next round and later tests start as the fixture's
        // user.
        entraComo("ADMIN");
    }
}

TEST_F(PaginaAnaliseCreditoTest, TheCopyNeverCommitsATransactionLeftOpen) {
    db::Connection& conexao = sessao_->DBXConnection;
    const auto inativos = [&](int empresa) {
        return escalar(
            "SELECT APROVAR_DESBLOQUEIO_INATIVOS FROM korva_ven.parametros WHERE "
            "CODIGO_EMPRESA = " +
            std::to_string(empresa));
    };
    const db::Value filialAntes = inativos(2);
    // Company 1 is updated inside a transaction that is left open, to show the copy neither
    // commits nor discards work it does not own.
    conexao.StartTransaction();
    conexao.ExecSQL(
        "UPDATE korva_ven.parametros SET APROVAR_DESBLOQUEIO_INATIVOS = 0 WHERE CODIGO_EMPRESA = "
        "1");
    std::string erro;
    try {
        // The exception's text is kept so the refusal can be checked; no exception leaves erro
        // empty, and the comparison below fails.
        CopiaRegrasAnaliseCredito(conexao, db::Value(1), 1, 2, 1);
    } catch (const std::exception& e) {
        erro = e.what();
    }
    EXPECT_EQ(erro,
              "Existe uma gravação em andamento nesta conexão; a cópia só pode ser feita depois "
              "dela.");
    // The copy refuses without touching the transaction, so the test must roll it back itself.
    ASSERT_TRUE(conexao.InTransaction()) << "the open work is left to its owner";
    conexao.Rollback();
    // After the rollback company 1 is back at its demo value of 1, so the update inside the open
    // transaction was never committed.
    EXPECT_EQ(inativos(1).toInt(), 1) << "nothing of the open work was committed";
    EXPECT_EQ(inativos(2), filialAntes) << "nothing was copied";
}

// With the levels, their users and the credit limits all deleted, the copy shows only one warning.
// No copy question is asked and no save happens.
TEST_F(PaginaAnaliseCreditoTest, CopiarRegrasWithNothingToCopyOnlyWarns) {
    executa("DELETE FROM KORVA_VEN.ALCADA_LIMITE_CREDITO_USUARIO");
    executa("DELETE FROM KORVA_VEN.ALCADA_LIMITE_CREDITO");
    executa("DELETE FROM KORVA_VEN.PERMISSAO_ANALISE_CREDITO");
    PaginaAnaliseCredito& pagina = abre(1);
    Caixas caixas;
    pagina.btnCopiarRegras->click();
    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_EQ(caixas.vistas()[0].texto.toStdString(),
              "Não existe parametrização para ser copiada.");
    EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::Warning);
}

}  // namespace
}  // namespace korva::parametros::testing
