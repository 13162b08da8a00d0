// The page "ICMS": the account routines' three outcomes from the exits and from the save, the
// supplier exit, the receivable-title boxes while showing and while loading, and the
// suppliers-per-state dialog its button opens.

#include "parametros/pages/credito_icms_devolucao/pagina_icms.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <optional>

#include "db/field.h"
#include "db/query.h"
#include "detalhe_fixture.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_lookup_combo_box.h"
#include "framework/lookup/pesquisa_global.h"
#include "parametros/pages/faturamento_frete/parametros_venda_detalhe_fornecedor_uf.h"
#include "parametros/patterns/grade_companheira.h"

namespace korva::parametros::testing {
namespace {

// Runs `passo` once the suppliers dialog is the active modal window, then leaves it.
struct QuandoFornecedorUF : QuandoModal<TF_ParametrosVendaDetalheFornecedorUF> {
    // Wraps the caller's step so that the dialog's exit button is clicked right after it. Each
    // test's step therefore inspects or drives the dialog and never has to close it itself.
    explicit QuandoFornecedorUF(std::function<void(TF_ParametrosVendaDetalheFornecedorUF&)> passo)
        : QuandoModal([passo](TF_ParametrosVendaDetalheFornecedorUF& dialogo) {
              passo(dialogo);
              dialogo.B_Sair->click();
          }) {}
};

// --- account routines -------------------------------------------------------------------

struct CasoConta {
    // Names the case in failure output and in the generated test name, so it must hold only
    // letters, digits or underscores.
    const char* nome;
    const char* edit;      // the exit's edit; empty: the save (rule V34a) runs the routine
    const char* digitado;  // typed, or written for the save
    // The two columns of the edited record that are read once the routine has run: the cost object
    // and its description.
    const char* colunaObjeto;
    const char* colunaDescricao;
    // Object name of the cost-object edit. Its button is found by swapping "dbe" for "btn", so
    // "dbeObjetoCustoIcmsSt" gives "btnObjetoCustoIcmsSt"; a control named any other way would not
    // be found.
    const char* objetoEdit;
    std::optional<std::string> objeto;  // nullopt: cleared
    bool objetoLivre;                   // edit and button enabled
};

// GoogleTest prints a parameter through this overload in failure messages. Printing only the name
// keeps those messages readable instead of dumping the struct's bytes.
void PrintTo(const CasoConta& caso, std::ostream* os) {
    *os << caso.nome;
}

// Nine cases in three groups: the commitment exit, the save, and the ICMS-ST account exit, each
// showing the three outcomes. The save cases check the same columns as the commitment exit because
// the save writes EMPENHO_ICMS. On the free path the object keeps what it held before: 4 for the
// commitment columns, and 1 for the account columns because the test writes 1 before opening.
const CasoConta kCasosConta[] = {
    // Commitment 7: account with one cost object; 1: two objects; 2: no cost centres.
    {"EmpenhoUmObjetoPreencheETrava", "dbeEmpenhoIcms", "7", "OBJETO_CUSTO_ICMS",
     "DESCRICAO_OBJETO_ICMS", "dbeObjetoCustoIcms", "4", false},
    {"EmpenhoVariosObjetosLibera", "dbeEmpenhoIcms", "1", "OBJETO_CUSTO_ICMS",
     "DESCRICAO_OBJETO_ICMS", "dbeObjetoCustoIcms", "4", true},
    {"EmpenhoSemCentroLimpaETrava", "dbeEmpenhoIcms", "2", "OBJETO_CUSTO_ICMS",
     "DESCRICAO_OBJETO_ICMS", "dbeObjetoCustoIcms", std::nullopt, false},
    {"GravacaoUmObjetoPreencheETrava", "", "7", "OBJETO_CUSTO_ICMS", "DESCRICAO_OBJETO_ICMS",
     "dbeObjetoCustoIcms", "4", false},
    {"GravacaoVariosObjetosLibera", "", "1", "OBJETO_CUSTO_ICMS", "DESCRICAO_OBJETO_ICMS",
     "dbeObjetoCustoIcms", "4", true},
    {"GravacaoSemCentroLimpaETrava", "", "2", "OBJETO_CUSTO_ICMS", "DESCRICAO_OBJETO_ICMS",
     "dbeObjetoCustoIcms", std::nullopt, false},
    // Account 210103: one cost object; 210101: two; 210102: no cost centres.
    {"ContaUmObjetoPreencheETrava", "dbeContaIcmsSt", "210103", "OBJETO_CUSTO_ICMSST_ANT",
     "NOME_OBJETO_CST_ANT", "dbeObjetoCustoIcmsSt", "4", false},
    {"ContaVariosObjetosLibera", "dbeContaIcmsSt", "210101", "OBJETO_CUSTO_ICMSST_ANT",
     "NOME_OBJETO_CST_ANT", "dbeObjetoCustoIcmsSt", "1", true},
    {"ContaSemCentroLimpaETrava", "dbeContaIcmsSt", "210102", "OBJETO_CUSTO_ICMSST_ANT",
     "NOME_OBJETO_CST_ANT", "dbeObjetoCustoIcmsSt", std::nullopt, false},
};

// The fixture's screen helpers come from DetalheTest; each instance receives one CasoConta through
// GetParam.
class ContaIcmsTest : public DetalheTest, public ::testing::WithParamInterface<CasoConta> {};

TEST_P(ContaIcmsTest, TheRoutineFillsFreesOrClearsTheCostObject) {
    const CasoConta& caso = GetParam();
    // Account 210101 (id 4) with its cost object 1, which a free account keeps.
    executa(
        "UPDATE korva_ven.parametros SET CONTA_CONTABIL_ICMSST_ANT = 4, "
        "OBJETO_CUSTO_ICMSST_ANT = 1 WHERE CODIGO_EMPRESA = 1");
    // Opened after the UPDATE, so the record the screen reads already carries account id 4 and
    // object 1.
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    auto* objeto = tela.findChild<framework::DBEdit*>(QString::fromUtf8(caso.objetoEdit));
    ASSERT_NE(objeto, nullptr);
    // QString::replace changes every "dbe" in the name; only the prefix contains it in the names
    // used here.
    auto* botaoObjeto = tela.findChild<QToolButton*>(
        QString::fromUtf8(caso.objetoEdit).replace(QStringLiteral("dbe"), QStringLiteral("btn")));
    ASSERT_NE(botaoObjeto, nullptr);
    // Built before the exit or the save runs, so every message box raised by them is recorded.
    Caixas caixas;
    // An empty edit name starts with the terminating '\0', which selects the save branch. Any
    // named edit selects the exit branch.
    if (*caso.edit) {
        auto* edit = tela.findChild<framework::DBEdit*>(QString::fromUtf8(caso.edit));
        ASSERT_NE(edit, nullptr);
        // The edit's page is shown before typing; typing and then leaving the edit is what
        // triggers its exit routine.
        MostraPagina(*edit);
        digita(*edit, QString::fromUtf8(caso.digitado));
        sai(*edit);
        // The exit routine has to reach each of the three outcomes without any message box; each
        // box that appears fails the case with its text.
        for (const CaixaVista& vista : caixas.vistas()) ADD_FAILURE() << vista.texto.toStdString();
    } else {
        // std::stod turns "7" into 7.0, so EMPENHO_ICMS is written as a number, just as the
        // commitment exit would store it.
        tela.Escreve("EMPENHO_ICMS", db::Value(std::stod(caso.digitado)));
        tela.Escreve("CATEGORIA_FRETE_VENDA", db::Value(5));  // a later rule stops the save
        tela.B_Grava->click();
        // Exactly one box, carrying the later category rule's text. So the account routine itself
        // raised none and the save went past it before stopping.
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto,
                  QStringLiteral("Categoria de Entrada de venda não está ativa! "));
    }
    // The detail screen edits the list's MainTable, so the routine's effect is read from there
    // rather than from the stored row.
    const db::Query& registro = lista_->MainTable;
    // Filled case: the object column equals the expected code and a description is present.
    // Cleared case: both columns must be null.
    if (caso.objeto) {
        EXPECT_EQ(registro.FieldByName(caso.colunaObjeto).AsString(), *caso.objeto);
        EXPECT_FALSE(registro.FieldByName(caso.colunaDescricao).IsNull());
    } else {
        EXPECT_TRUE(registro.FieldByName(caso.colunaObjeto).IsNull());
        EXPECT_TRUE(registro.FieldByName(caso.colunaDescricao).IsNull());
    }
    // The edit and its button must agree. One object fills and locks both, several objects free
    // both, and no cost centre clears and locks both.
    EXPECT_EQ(objeto->isEnabled(), caso.objetoLivre);
    EXPECT_EQ(botaoObjeto->isEnabled(), caso.objetoLivre);
}

// The lambda names each instance after its case, for example EmpenhoUmObjetoPreencheETrava.
INSTANTIATE_TEST_SUITE_P(Rotinas, ContaIcmsTest, ::testing::ValuesIn(kCasosConta),
                         [](const auto& info) { return std::string(info.param.nome); });

class PaginaIcmsTest : public DetalheTest {};

// Two refusals on company 1 and one acceptance on company 3. An empty message marks the accepted
// case.
TEST_F(PaginaIcmsTest, TheAccountExitRefusesAnInactiveOrHiddenAccount) {
    struct Caso {
        const char* conta;
        QString mensagem;
    };
    for (const Caso& caso :
         {Caso{"210199", QStringLiteral("Conta Desativada!!")},
          Caso{"210198", QStringLiteral("Conta não permitida para Financeiro!!")},
          // Company 3's account is not company 1's.
          Caso{"210101", {}}}) {
        // Drops the previous case's screen, so each case opens its own record from scratch.
        detalhe_.reset();
        // Example: "210101" has an empty message and opens company 3, where that account is valid.
        // The other two accounts open company 1.
        TF_ParametrosVendaDetalhe& tela = abreAlteracao(caso.mensagem.isEmpty() ? 3 : 1);
        auto* edit = tela.findChild<framework::DBEdit*>(QStringLiteral("dbeContaIcmsSt"));
        MostraPagina(*edit);
        Caixas caixas;
        digita(*edit, QString::fromUtf8(caso.conta));
        sai(*edit);
        // Accepted: no box is shown, and the account's name and its id 15 are written into the
        // record. The continue skips the refusal checks.
        if (caso.mensagem.isEmpty()) {
            EXPECT_TRUE(caixas.vistas().empty());
            EXPECT_EQ(lista_->MainTable.FieldByName("NOME_CONTA_ICMS_ANT").AsString(),
                      "ICMS a Recolher - São Paulo");
            EXPECT_EQ(lista_->MainTable.FieldByName("CONTA_CONTABIL_ICMSST_ANT").AsInteger(), 15);
            continue;
        }
        // Refused: a single warning box, and focus goes back to the account edit so the user can
        // correct it.
        ASSERT_EQ(caixas.vistas().size(), 1u) << caso.conta;
        EXPECT_EQ(caixas.vistas()[0].texto, caso.mensagem);
        EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::Warning);
        EXPECT_EQ(tela.focusWidget(), edit);
    }
}

// With several cost objects the button lists only the account's; outside the unified chart
// every active object.
TEST_F(PaginaIcmsTest, TheCostObjectListFollowsTheAccount) {
    // The configuration changes before the screen is rebuilt, so each pass opens a screen that has
    // read the new chart setting.
    for (const int plano : {1, 0}) {
        executa("UPDATE korva.config_korva SET PLANO_CONTAS_UNIFICADO = " + std::to_string(plano));
        detalhe_.reset();
        TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
        auto* botao = tela.findChild<QToolButton*>(QStringLiteral("btnObjetoCustoIcms"));
        MostraPagina(*botao);
        ASSERT_TRUE(botao->isEnabled());
        // The search is given a null value. This test only reads the SQL text it captured and the
        // codes it offered.
        Pesquisa pesquisa{db::Value{}};
        botao->click();
        // One click runs exactly one search.
        ASSERT_EQ(pesquisa.textos().size(), 1u);
        // With the unified chart only the account's objects 1 and 4 are offered. Without it every
        // active object is offered: 1, 2, 4 and 3.
        const std::vector<std::string> esperados =
            plano == 1 ? std::vector<std::string>{"1", "4"}
                       : std::vector<std::string>{"1", "2", "4", "3"};
        // Both lists are sorted before comparing, so only their contents count. {1,2,4,3} becomes
        // {1,2,3,4} on both sides.
        std::vector<std::string> oferecidos = pesquisa.oferecidos();
        std::sort(oferecidos.begin(), oferecidos.end());
        std::vector<std::string> ordenados = esperados;
        std::sort(ordenados.begin(), ordenados.end());
        EXPECT_EQ(oferecidos, ordenados) << plano;
        // The same setting also relabels the field above the object between "Conta Contábil" and
        // "Empenho".
        EXPECT_EQ(tela.paginaIcms->Label35->text(),
                  plano == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    }
}

// Three supplier codes: 7 is kept with a warning and holds focus, 8 is cleared with an error and
// lets focus go, and 1 is accepted silently.
TEST_F(PaginaIcmsTest, TheSupplierExit) {
    struct Caso {
        const char* codigo;
        QString mensagem;
        // nullopt means the supplier column must end up null.
        std::optional<std::string> codigoFica;
        bool focoFica;
    };
    const QString inativado = QStringLiteral(
        "Atenção! Esse Fornecedor (Guia ICMS) encontra-se inativado no Sistema. Verificar o "
        "Cadastro de Entidades! ");
    for (const Caso& caso :
         {Caso{"7", inativado, "7", true},
          Caso{"8", QStringLiteral("Fornecedor inexistente ou inativo!"), std::nullopt, false},
          Caso{"1", {}, "1", false}}) {
        detalhe_.reset();
        TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
        auto* edit = tela.findChild<framework::DBEdit*>(QStringLiteral("dbeFornecedorIcms"));
        MostraPagina(*edit);
        Caixas caixas;
        digita(*edit, QString::fromUtf8(caso.codigo));
        sai(*edit);
        const db::Field& codigo = lista_->MainTable.FieldByName("FORNECEDOR_ICMS");
        if (caso.codigoFica) {
            EXPECT_EQ(codigo.AsString(), *caso.codigoFica);
        } else {
            EXPECT_TRUE(codigo.IsNull());
        }
        if (caso.mensagem.isEmpty()) {
            EXPECT_TRUE(caixas.vistas().empty());
        } else {
            ASSERT_EQ(caixas.vistas().size(), 1u) << caso.codigo;
            EXPECT_EQ(caixas.vistas()[0].texto, caso.mensagem);
            // This exit reports with a Critical icon, unlike the account exit's Warning.
            EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::Critical);
        }
        // Comparing as a bool also covers code 8, where focus must leave the edit after the clear.
        EXPECT_EQ(tela.focusWidget() == edit, caso.focoFica) << caso.codigo;
    }
}

// --- receivable title -------------------------------------------------------------------

TEST_F(PaginaIcmsTest, UntickingTheAdvancePaymentWhileShowingClearsItsColumns) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    PaginaIcms& pagina = *tela.paginaIcms;
    MostraPagina(*pagina.DBcheckIncluiICMSAntecipado);
    // Preconditions: company 1 starts with the advance box ticked, the separate-title box enabled
    // and the days edit visible. Otherwise the click below would tick the box instead of unticking
    // it.
    ASSERT_TRUE(pagina.DBcheckIncluiICMSAntecipado->isChecked());
    ASSERT_TRUE(pagina.DBCheckBox68->isEnabled());
    ASSERT_TRUE(pagina.DBEdit98->isVisible());

    // Unticking while the page shows forces the separate title to 0 and nulls the due day. It also
    // disables the dependent box and hides the days edit and its label.
    pagina.DBcheckIncluiICMSAntecipado->click();
    const db::Query& registro = lista_->MainTable;
    EXPECT_EQ(registro.FieldByName("GERAR_TITULO_RECEBER_SEPARADO").AsInteger(), 0);
    EXPECT_TRUE(registro.FieldByName("DIA_VENCIMENTO_TITULO").IsNull());
    EXPECT_FALSE(pagina.DBCheckBox68->isEnabled());
    EXPECT_FALSE(pagina.DBEdit98->isVisible());
    EXPECT_FALSE(pagina.Label106->isVisible());
}

TEST_F(PaginaIcmsTest, AChangeWhileLoadingKeepsTheColumns) {
    // The screens are built by hand instead of through abreAlteracao, so that values can be
    // written before the screen is ever shown.
    lista_ = std::make_unique<TF_ParametrosVenda>(&sessao_->DBXConnection);
    lista_->MainTable.Open();
    ASSERT_TRUE(lista_->MainTable.Locate("CODIGO_EMPRESA", db::Value(1)));
    detalhe_ = std::make_unique<TF_ParametrosVendaDetalhe>(*lista_);
    // The page's rules are there before the show, as when the page is asked for.
    detalhe_->ConstroiPaginas("TabSheet8");
    // Puts the record in edit mode so the writes below are accepted.
    lista_->MainTable.Edit();
    // The screen is not showing yet: the record's values change, nothing is cleared.
    detalhe_->Escreve("INCLUI_ICMS_ANTECIPADO_RECEBER", db::Value(0));
    detalhe_->Escreve("GERAR_TITULO_RECEBER_SEPARADO", db::Value(0));
    const db::Query& registro = lista_->MainTable;
    EXPECT_EQ(registro.FieldByName("DIA_VENCIMENTO_TITULO").AsInteger(), 10);
    // The separate title is switched back on, so the show meets a record with that column at 1 and
    // the advance box off.
    detalhe_->Escreve("GERAR_TITULO_RECEBER_SEPARADO", db::Value(1));

    // processEvents lets the show and its queued work finish before the record and the boxes are
    // checked.
    detalhe_->show();
    QApplication::processEvents();
    PaginaIcms& pagina = *detalhe_->paginaIcms;
    // The show adjusts only the controls: both columns keep the values written while loading.
    EXPECT_EQ(registro.FieldByName("GERAR_TITULO_RECEBER_SEPARADO").AsInteger(), 1);
    EXPECT_EQ(registro.FieldByName("DIA_VENCIMENTO_TITULO").AsInteger(), 10);
    // The show sets the boxes for the record: the separate title is off while its box is.
    EXPECT_FALSE(pagina.DBCheckBox68->isEnabled());
}

// Unticking the separate title nulls the due day and hides its edit; ticking it again shows the
// edit again.
TEST_F(PaginaIcmsTest, UntickingTheSeparateTitleHidesAndClearsTheDays) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    PaginaIcms& pagina = *tela.paginaIcms;
    MostraPagina(*pagina.DBCheckBox68);
    pagina.DBCheckBox68->click();
    EXPECT_TRUE(lista_->MainTable.FieldByName("DIA_VENCIMENTO_TITULO").IsNull());
    EXPECT_FALSE(pagina.DBEdit98->isVisible());
    pagina.DBCheckBox68->click();
    EXPECT_TRUE(pagina.DBEdit98->isVisible());
}

TEST_F(PaginaIcmsTest, TheAdvanceBoxFollowsTheConfiguration) {
    // With UTILIZA_ICMS_ST_ANTECIPADO at 0, GroupBox19 shows and GroupBox20 stays hidden.
    executa("UPDATE korva.config_korva SET UTILIZA_ICMS_ST_ANTECIPADO = 0");
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    MostraPagina(*tela.paginaIcms->GroupBox19);
    EXPECT_TRUE(tela.paginaIcms->GroupBox19->isVisible());
    EXPECT_FALSE(tela.paginaIcms->GroupBox20->isVisible());
}

// --- suppliers per state ------------------------------------------------------------------

class FornecedorUFTest : public DetalheTest {
  protected:
    // Reads the stored supplier-per-state rows of a company, ordered by state, as "UF:code" pairs
    // joined by commas, for example "GO:1,MT:4". With no rows it returns an empty string.
    std::string lista(int empresa) {
        db::Query query(&sessao_->DBXConnection);
        query.SetSQLText(
            "SELECT UF, CODIGO_FORNECEDOR FROM korva_ven.parametros_fornecedor_uf WHERE "
            "CODIGO_EMPRESA = " +
            std::to_string(empresa) + " ORDER BY UF");
        query.Open();
        std::string texto;
        // A comma is added only before the second and later pairs, so there is never a leading or
        // trailing separator.
        for (query.First(); !query.Eof(); query.Next()) {
            if (!texto.empty()) texto += ",";
            texto += query.FieldAt(0).AsString() + ":" + query.FieldAt(1).AsString();
        }
        return texto;
    }
};

TEST_F(FornecedorUFTest, AddingOffersUnusedStatesAndWritesAtOnce) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    MostraPagina(*tela.paginaIcms->btnConfigurarUF);
    // The search used by the add button answers with supplier 7.
    Pesquisa pesquisa(db::Value(7));
    Caixas caixas;
    executa("UPDATE korva_ven.entidade SET ATIVA = 1 WHERE ID_ENTIDADE = 3");
    // Company 1 starts with two states; one add must leave three rows in the dialog's query.
    QuandoFornecedorUF passo([&](TF_ParametrosVendaDetalheFornecedorUF& dialogo) {
        EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Fornecedores por UF"));
        EXPECT_EQ(dialogo.Q_parametros_uf->Query.RecordCount(), 2);
        dialogo.btnAdiciona->click();
        EXPECT_EQ(dialogo.Q_parametros_uf->Query.RecordCount(), 3);
    });
    // The click opens the dialog modally. rodou() confirms that the step actually ran inside it.
    tela.paginaIcms->btnConfigurarUF->click();
    ASSERT_TRUE(passo.rodou());
    for (const CaixaVista& vista : caixas.vistas()) ADD_FAILURE() << vista.texto.toStdString();
    // Neither a supplier already listed nor one of a state in use (GO, MT) is offered.
    std::vector<std::string> oferecidos = pesquisa.oferecidos();
    // Compared without sorting, so the order in which the codes are offered counts too.
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"2", "6", "7"}));
    // Written before the record is saved or cancelled.
    EXPECT_EQ(lista(1), "GO:1,MT:4,TO:7");
    tela.B_Sair->click();
    EXPECT_EQ(lista(1), "GO:1,MT:4,TO:7");
}

TEST_F(FornecedorUFTest, AStateTakenMeanwhileIsRefused) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    MostraPagina(*tela.paginaIcms->btnConfigurarUF);
    Caixas caixas;
    // Another user stores supplier 2 (SP) after the list was read.
    Pesquisa pesquisa(db::Value(2), [&] {
        executa(
            "INSERT INTO korva_ven.parametros_fornecedor_uf (ID_PARAMETROS_FORNECEDOR_UF, "
            "CODIGO_EMPRESA, UF, CODIGO_FORNECEDOR) VALUES (90, 1, 'SP', 2)");
    });
    QuandoFornecedorUF passo([&](TF_ParametrosVendaDetalheFornecedorUF& dialogo) {
        dialogo.btnAdiciona->click();
        // After the refusal the query is back in Browse, with no half-inserted row left open.
        EXPECT_EQ(dialogo.Q_parametros_uf->Query.State(), db::DataSetState::Browse);
    });
    tela.paginaIcms->btnConfigurarUF->click();
    ASSERT_TRUE(passo.rodou());
    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_EQ(caixas.vistas()[0].texto,
              QStringLiteral(
                  "Atenção! Já existe um fornecedor cadastrado com esta UF, por favor Verifique!"));
    // Only the other user's SP:2 row was added; no duplicate state was written.
    EXPECT_EQ(lista(1), "GO:1,MT:4,SP:2");
}

TEST_F(FornecedorUFTest, AnInactiveSupplierIsNotAdded) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    MostraPagina(*tela.paginaIcms->btnConfigurarUF);
    Caixas caixas;
    // Supplier 6 is refused with one warning, and the stored list keeps its two rows.
    Pesquisa pesquisa(db::Value(6));  // its entity is inactive
    QuandoFornecedorUF passo(
        [&](TF_ParametrosVendaDetalheFornecedorUF& dialogo) { dialogo.btnAdiciona->click(); });
    tela.paginaIcms->btnConfigurarUF->click();
    ASSERT_TRUE(passo.rodou());
    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_EQ(caixas.vistas()[0].texto,
              QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. "
                             "Verificar o Cadastro de Entidades! "));
    EXPECT_EQ(lista(1), "GO:1,MT:4");
}

TEST_F(FornecedorUFTest, DeletingAsksAndAnEmptyListAsksNothing) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    MostraPagina(*tela.paginaIcms->btnConfigurarUF);
    // The answers given to the questions, in the order they are asked.
    Caixas caixas({QMessageBox::No, QMessageBox::Yes});
    QuandoFornecedorUF passo([&](TF_ParametrosVendaDetalheFornecedorUF& dialogo) {
        dialogo.btnExcluir->click();  // No
        dialogo.btnExcluir->click();  // Yes
        dialogo.btnExcluir->click();  // Yes
        dialogo.btnExcluir->click();  // empty: no question
    });
    tela.paginaIcms->btnConfigurarUF->click();
    ASSERT_TRUE(passo.rodou());
    // Three questions come from the three clicks on a non-empty list; the fourth click finds the
    // list empty and asks nothing. The declined first question leaves both rows, so the two
    // accepted ones empty the list.
    ASSERT_EQ(caixas.vistas().size(), 3u);
    EXPECT_EQ(caixas.vistas()[0].texto,
              QStringLiteral("Deseja Realmente excluir este fornecedor?"));
    EXPECT_EQ(lista(1), "");
}

// The list is re-read at each show for the record's company.
TEST_F(FornecedorUFTest, EachShowReadsTheRecordsCompany) {
    // Company 3 has a single row, SP. Showing that single row proves the dialog reads the open
    // record's company and not company 1.
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(3);
    MostraPagina(*tela.paginaIcms->btnConfigurarUF);
    // Starts at -1 so that a step that never ran cannot pass as an empty list.
    int linhas = -1;
    QuandoFornecedorUF passo([&](TF_ParametrosVendaDetalheFornecedorUF& dialogo) {
        linhas = dialogo.Q_parametros_uf->Query.RecordCount();
        EXPECT_EQ(dialogo.Q_parametros_uf->Query.FieldByName("UF").AsString(), "SP");
    });
    tela.paginaIcms->btnConfigurarUF->click();
    ASSERT_TRUE(passo.rodou());
    EXPECT_EQ(linhas, 1);
}

// A user without the alter right sees the list and cannot change it.
TEST_F(FornecedorUFTest, WithoutTheAlterRightNothingCanBeWritten) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    // Set before the dialog opens. The rows still list, but add and delete are disabled.
    tela.NO_Update = true;
    MostraPagina(*tela.paginaIcms->btnConfigurarUF);
    QuandoFornecedorUF passo([&](TF_ParametrosVendaDetalheFornecedorUF& dialogo) {
        EXPECT_EQ(dialogo.Q_parametros_uf->Query.RecordCount(), 2);
        EXPECT_FALSE(dialogo.btnAdiciona->isEnabled());
        EXPECT_FALSE(dialogo.btnExcluir->isEnabled());
    });
    tela.paginaIcms->btnConfigurarUF->click();
    ASSERT_TRUE(passo.rodou());
}

// On a new record the button saves the record first and goes on in alteration; a refused
// save opens nothing.
TEST_F(FornecedorUFTest, ANewRecordIsSavedBeforeTheDialog) {
    // Switches the session to company 4. After the save the test expects a parameters row for it
    // and an empty supplier list.
    executa("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(4); END;");
    lista_ = std::make_unique<TF_ParametrosVenda>(&sessao_->DBXConnection);
    lista_->show();
    Caixas caixas({QMessageBox::Ok, QMessageBox::No});
    bool abriuRecusado = true;
    bool abriu = false;
    // Runs once the new record's detail screen opens from btnNovoClick.
    QuandoDetalhe novo([&](TF_ParametrosVendaDetalhe& tela) {
        tela.DBLookupComboBox1CloseUp();
        {
            QuandoFornecedorUF recusado([](TF_ParametrosVendaDetalheFornecedorUF&) {});
            tela.paginaIcms->btnConfigurarUF->click();
            abriuRecusado = recusado.rodou();
        }
        // The refused save leaves the record still being inserted.
        EXPECT_EQ(lista_->MainTable.State(), db::DataSetState::Insert);
        // Fills the columns that the refused save was missing, so the next click's save can go
        // through.
        tela.Escreve("CODIGO_BAIXA_CANCELAMENTO_NOTA", db::Value(2));
        tela.Escreve("CODIGO_INSTRUCAO_CANCELAMENTO", db::Value(2));
        tela.Escreve("SERIE_NFE_ENT_PRODUTOR_RURAL", db::Value("920"));
        tela.Escreve("SERIE_NFE_SAI_PRODUTOR_RURAL", db::Value{});
        tela.Escreve("CATEGORIA_TRANSFERENCIA", db::Value(3));
        tela.Escreve("CATEGORIA_FRETE_SAIDA", db::Value(7));
        // When the dialog opens, the row for company 4 is already stored, and the new company has
        // no states yet.
        QuandoFornecedorUF passo([&](TF_ParametrosVendaDetalheFornecedorUF& dialogo) {
            abriu = true;
            EXPECT_TRUE(escalar("SELECT CODIGO_EMPRESA FROM korva_ven.parametros WHERE "
                                "CODIGO_EMPRESA = 4") == db::Value(4));
            EXPECT_EQ(dialogo.Q_parametros_uf->Query.RecordCount(), 0);
        });
        tela.paginaIcms->btnConfigurarUF->click();
        // After the dialog the record goes on in alteration, and DBLookupComboBox1 is disabled.
        EXPECT_EQ(lista_->MainTable.State(), db::DataSetState::Edit);
        EXPECT_FALSE(tela.DBLookupComboBox1->isEnabled());
        tela.B_Sair->click();
        // The screen is closed explicitly if the exit button left it open, so btnNovoClick can
        // return.
        if (tela.isVisible()) tela.close();
    });
    lista_->btnNovoClick();
    ASSERT_TRUE(novo.rodou());
    EXPECT_FALSE(abriuRecusado);
    EXPECT_TRUE(abriu);
    // If the dialog never opened, every box that was seen is reported, to show which rule stopped
    // the save.
    if (!abriu) {
        for (const CaixaVista& caixa : caixas.vistas()) ADD_FAILURE() << caixa.texto.toStdString();
    }
    ASSERT_FALSE(caixas.vistas().empty());
}

}  // namespace
}  // namespace korva::parametros::testing
