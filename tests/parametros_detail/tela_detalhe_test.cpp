// The detail screen's shell and its General and Stock pages over the demo database.

#include <QApplication>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <set>

#include "db/abort.h"
#include "db/field.h"
#include "db/query.h"
#include "detalhe_fixture.h"
#include "framework/controls/cor_fundo.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_lookup_combo_box.h"
#include "framework/controls/db_radio_group.h"
#include "parametros/pages/comercial_logistica/pagina_estoque.h"
#include "parametros/pages/comercial_logistica/pagina_parametros_gerais.h"
#include "parametros/parametros_venda.h"
#include "parametros/parametros_venda_detalhe.h"
#include "parametros/patterns/grade_companheira.h"
#include "parametros/registro/main_query_sql.h"
#include "parametros/registro/record_columns.h"

namespace korva::parametros::testing {
namespace {

// Plain alias of DetalheTest that gives the non-parameterised tests their own suite name while
// sharing the fixture's session, its lista_ and detalhe_ screens and its helpers.
class TelaDetalheTest : public DetalheTest {};

// Pins both the tab order and the captions of the detail screen's page control, plus the window
// title, on an existing record of company 1.
TEST_F(TelaDetalheTest, TheTwelvePagesInTabOrder) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    // Each pair is the page's object name and then its tab caption, listed in the order expected
    // from index 0.
    const std::vector<std::pair<QString, QString>> esperadas = {
        {"TabSheet2", "Parâmetros Gerais"},
        {"tabEstoqueCentralizado", "Estoque"},
        {"TabSheet7", "Pedido"},
        {"TabSheet5", "Faturamento"},
        {"TabSheet6", "Frete"},
        {"TabSheetExp", "Expedição"},
        {"TabSheet15", "Recepção de Produtos"},
        {"TabSheet8", "ICMS"},
        {"TabSheet9", "Crédito e Cobrança"},
        {"TabSheet10", "Certificado Inspeção Sanitária"},
        {"TabSheet24", "Devolução Nota de Saída"},
        {"tabRoteirizacao", "Integração"},
    };
    // The count is asserted before the loop so that a wrong number of pages stops the test instead
    // of letting the loop index past the end of esperadas.
    ASSERT_EQ(tela.PageControl1->count(), static_cast<int>(esperadas.size()));
    for (int i = 0; i < tela.PageControl1->count(); ++i) {
        EXPECT_EQ(tela.PageControl1->widget(i)->objectName(), esperadas[i].first);
        EXPECT_EQ(tela.PageControl1->tabText(i), esperadas[i].second);
    }
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Detalhes Parâmetros Módulo de Vendas"));
}

// The list reads a row's descriptions only when the row is used: the detail screen shows
// exactly what the whole record query delivers, for every description column of every demo
// company.
TEST_F(TelaDetalheTest, AFirstShowOfARowHasTheDescriptionsOfTheWholeQuery) {
    // The reference is the main record SQL run directly on the session connection, apart from the
    // screen, so the comparison does not depend on how the screen loads its row.
    db::Query completa(&sessao_->DBXConnection);
    completa.SetSQLText(mainQuerySql());
    completa.Open();
    const std::vector<std::string> descricoes = descriptionColumnNames();
    // Pinning 190 makes a change in the description column list fail here, rather than silently
    // shortening the comparison loop below.
    ASSERT_EQ(descricoes.size(), 190u);
    // At least three companies, so the loop compares more than one row of the demo data.
    ASSERT_GE(completa.RecordCount(), 3);
    for (completa.First(); !completa.Eof(); completa.Next()) {
        const std::int64_t empresa = completa.FieldByName("CODIGO_EMPRESA").AsInteger();
        TF_ParametrosVendaDetalhe& tela = abreAlteracao(static_cast<int>(empresa));
        for (const std::string& coluna : descricoes) {
            const db::Field& mostrado = tela.MainTable->FieldByName(coluna);
            const db::Field& esperado = completa.FieldByName(coluna);
            // Both forms are compared: a value that matches as text but differs as a variant, such
            // as a type mismatch, still fails.
            EXPECT_EQ(mostrado.AsVariant(), esperado.AsVariant()) << empresa << " " << coluna;
            EXPECT_EQ(mostrado.AsString(), esperado.AsString()) << empresa << " " << coluna;
        }
        // Per-row teardown: the screen is hidden, the list's pending edit cancelled, and the
        // detail released before the list whose table it edits, so the next iteration opens fresh
        // screens.
        detalhe_->hide();
        lista_->MainTable.Cancel();
        detalhe_.reset();
        lista_.reset();
    }
}

// A 1366×768 screen less a 40-pixel task bar holds the whole window, title bar included; the
// window can be resized, and the general page scrolls rather than being cut.
TEST_F(TelaDetalheTest, FitsA1366By768Screen) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    // 728 is the 768-pixel screen height less the 40-pixel task bar; the size returned is the
    // window's initial size for that area.
    const QSize tamanho = tela.TamanhoInicial(QSize(1366, 728));
    // The margins subtracted leave room for the frame and title bar around the returned size, so
    // the window is at most 1350 by 688.
    EXPECT_LE(tamanho.width(), 1366 - 16);
    EXPECT_LE(tamanho.height(), 728 - 40);
    EXPECT_LE(tela.minimumSizeHint().width(), tamanho.width());
    EXPECT_LE(tela.minimumSizeHint().height(), tamanho.height());
    // Differing minimum and maximum sizes mean the window is not fixed-size and the user can
    // resize it.
    EXPECT_NE(tela.minimumSize(), tela.maximumSize());
    tela.resize(tamanho);
    // Lets the resize and the resulting layout pass happen before the size and scroll range are
    // read.
    QApplication::processEvents();
    EXPECT_EQ(tela.size(), tamanho);
    auto* rolagem = tela.findChild<QScrollArea*>(QStringLiteral("scrParametrosGerais"));
    ASSERT_NE(rolagem, nullptr);
    // The page's content is at least as tall as the visible viewport, and a positive scroll range
    // shows that the excess is reachable by scrolling, not clipped.
    EXPECT_GE(rolagem->widget()->sizeHint().height(), rolagem->viewport()->height());
    EXPECT_GT(rolagem->verticalScrollBar()->maximum(), 0);
}

// WCAG's relative luminance and contrast ratio.
double luminancia(const QColor& cor) {
    // Each 0–1 channel is linearised: small values are divided by 12.92 and the rest go through
    // the power curve; for example, 0.5 becomes about 0.214.
    const auto canal = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(cor.redF()) + 0.7152 * canal(cor.greenF()) + 0.0722 * canal(cor.blueF());
}
// Ratio from 1 to 21, the same whichever argument is lighter; white on black gives 1.05 / 0.05 =
// 21, and mid grey on white about 3.98, below the 4.5 used here.
double contraste(const QColor& a, const QColor& b) {
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The company of an existing record is shown in a disabled chooser that stays readable.
TEST_F(TelaDetalheTest, TheDisabledCompanyChooserIsReadable) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    // Precondition: an existing record opens with the company chooser disabled, so the disabled
    // palette is the one on screen.
    ASSERT_FALSE(tela.DBLookupComboBox1->isEnabled());
    const QPalette paleta = tela.DBLookupComboBox1->palette();
    // Both the button and the text colour pairs are checked, covering whichever role the style
    // uses to draw the closed box, each needing at least 4.5.
    EXPECT_GE(contraste(paleta.color(QPalette::Disabled, QPalette::ButtonText),
                        paleta.color(QPalette::Disabled, QPalette::Button)),
              4.5);
    EXPECT_GE(contraste(paleta.color(QPalette::Disabled, QPalette::Text),
                        paleta.color(QPalette::Disabled, QPalette::Base)),
              4.5);
    // Its picture carries dark text: a pixel of the name is far from the background.
    const QImage imagem = tela.DBLookupComboBox1->grab().toImage();
    // Scans one row of pixels at mid-height and counts those at 4.5 contrast or more against the
    // disabled button colour; more than 10 are needed, so a couple of border pixels crossing the
    // row cannot pass alone.
    int escuros = 0;
    for (int x = 0; x < imagem.width(); ++x) {
        const QColor cor = imagem.pixelColor(x, imagem.height() / 2);
        if (contraste(cor, paleta.color(QPalette::Disabled, QPalette::Button)) >= 4.5) ++escuros;
    }
    EXPECT_GT(escuros, 10);
}

// The steps as a real show and a real save run them, against the screen's table of show
// steps (1 to 45) and save steps (1 to 10): every number present, in order, and the steps
// with an action exactly those of the shell and of the pages built so far.
struct PassoVisto {
    // Step number as reported by the sequence.
    int numero;
    // Whether the step was reported as still pending; reports with false mark the step as having
    // an action in confere.
    bool pendente;
};

// Assigns the sequence's observer so that each reported step is appended to vistos; the capture is
// by reference, so the vector must outlive every run of the sequence.
void observa(SequenciaPassos& passos, std::vector<PassoVisto>& vistos) {
    passos.Observador = [&vistos](const SequenciaPassos::Passo& passo) {
        vistos.push_back({passo.numero, passo.Pendente()});
    };
}

// Runs `antes` on a detail screen when it is about to be shown, before its show rule.
class AntesDaExibicao : public QObject {
  public:
    // The filter is installed on the application, not on a widget, so it also sees screens created
    // later, such as the detail screen the list's Altera creates.
    explicit AntesDaExibicao(std::function<void(TF_ParametrosVendaDetalhe&)> antes)
        : antes_(std::move(antes)) {
        qApp->installEventFilter(this);
    }
    // Removing the filter on destruction keeps the callback, which captures test locals, from
    // running after the test's scope ends.
    ~AntesDaExibicao() override { qApp->removeEventFilter(this); }
    // Only non-spontaneous shows, those Qt sends from a show call, trigger the callback; an
    // application filter runs before the widget's own handler, hence before its show rule.
    // Returning false lets the event continue normally.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            if (auto* tela = qobject_cast<TF_ParametrosVendaDetalhe*>(watched)) antes_(*tela);
        }
        return false;
    }

  private:
    std::function<void(TF_ParametrosVendaDetalhe&)> antes_;
};

// Counts the shows the window system sends a window (a restore from minimised).
class ExibicoesDoSistema : public QObject {
  public:
    // Unlike the spy above, this filter watches one window and counts only spontaneous shows, the
    // ones the window system sends, such as on a restore.
    explicit ExibicoesDoSistema(QWidget& janela) : janela_(janela) {
        janela_.installEventFilter(this);
    }
    ~ExibicoesDoSistema() override { janela_.removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && event->spontaneous()) ++vezes_;
        return false;
    }
    int vezes() const { return vezes_; }

  private:
    // Held by reference: the watched window must outlive this counter, which the tests ensure by
    // scoping it inside the loop.
    QWidget& janela_;
    int vezes_ = 0;
};

// Collapses consecutive repeats of a number, so reports 1,1,2,3,3 give 1,2,3. The result must
// equal 1..ultimo exactly: a missing step, a reordering, or a number coming back later all fail.
// Separately, the set of steps with at least one non-pending report must equal construidos.
void confere(const std::vector<PassoVisto>& vistos, int ultimo, const std::set<int>& construidos,
             const char* qual) {
    std::vector<int> numeros;
    std::set<int> comAcao;
    for (const PassoVisto& visto : vistos) {
        if (numeros.empty() || numeros.back() != visto.numero) numeros.push_back(visto.numero);
        if (!visto.pendente) comAcao.insert(visto.numero);
    }
    // With ultimo = 45, iota fills the vector with 1 through 45.
    std::vector<int> esperados(static_cast<std::size_t>(ultimo));
    std::iota(esperados.begin(), esperados.end(), 1);
    EXPECT_EQ(numeros, esperados) << qual;
    EXPECT_EQ(comAcao, construidos) << qual;
}

TEST_F(TelaDetalheTest, TheShowAndTheSaveRunEveryStepOfTheirTablesInOrder) {
    // The list is created by hand instead of through abreAlteracao, because the spy must exist
    // before the detail screen is first shown.
    lista_ = std::make_unique<TF_ParametrosVenda>(&sessao_->DBXConnection);
    lista_->show();
    // Positions the list on company 2 so that Altera opens that record.
    ASSERT_TRUE(lista_->MainTable.Locate("CODIGO_EMPRESA", db::Value(2)));
    std::vector<PassoVisto> exibicao;
    std::vector<PassoVisto> gravacao;
    Caixas caixas;
    // The observers join before the show reaches the screen the list's "&Altera" creates;
    // every page is asked for, so that the show runs their steps too.
    AntesDaExibicao espiao([&](TF_ParametrosVendaDetalhe& tela) {
        // Building every page before the show makes the page steps carry actions too, which is why
        // all 45 show steps are expected with an action below.
        tela.ConstroiPaginas();
        observa(tela.PassosExibicao(), exibicao);
        observa(tela.PassosGravacao(), gravacao);
    });
    // The save is started from inside the shown screen, so the save steps run during a real Altera
    // flow.
    QuandoDetalhe grava([&](TF_ParametrosVendaDetalhe& tela) { tela.B_Grava->click(); });
    lista_->btnAlteraClick();
    // Guards against the callback never running, which would leave both step lists empty and make
    // the later failures misleading.
    ASSERT_TRUE(grava.rodou());
    EXPECT_TRUE(caixas.vistas().empty());
    confere(exibicao, 45, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                           16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
                           31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45},
            "exibição");
    confere(gravacao, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "gravação");
}

TEST_F(TelaDetalheTest, MinimisingAndRestoringDuringAnEditKeepsTheEditsAndGravaSavesThem) {
    lista_ = std::make_unique<TF_ParametrosVenda>(&sessao_->DBXConnection);
    lista_->show();
    ASSERT_TRUE(lista_->MainTable.Locate("CODIGO_EMPRESA", db::Value(2)));
    Caixas caixas;
    QuandoDetalhe altera([&](TF_ParametrosVendaDetalhe& tela) {
        PaginaParametrosGerais& geral = *tela.paginaParametrosGerais;
        // The exchange limit is typed and then left, so the value reaches the record field checked
        // after the restores.
        digita(*geral.DBEdit4, QStringLiteral("13"));
        sai(*geral.DBEdit4);
        // Switching to the stock tab lets the test check that the restore keeps the current page
        // as well as the data.
        tela.PageControl1->setCurrentWidget(tela.tabEstoqueCentralizado);
        for (QWidget* janela :
             {static_cast<QWidget*>(lista_.get()), static_cast<QWidget*>(&tela)}) {
            // One counter per window, scoped to the iteration, so its filter is removed before the
            // next window is minimised.
            ExibicoesDoSistema restauracoes(*janela);
            janela->showMinimized();
            // Each processEvents lets the minimise or restore and its show event be delivered
            // before the next step.
            QApplication::processEvents();
            janela->showNormal();
            QApplication::processEvents();
            // The window system showed the window again, as a restore does.
            EXPECT_GT(restauracoes.vezes(), 0) << janela->objectName().toStdString();
        }
        EXPECT_TRUE(tela.isVisible());
        EXPECT_EQ(tela.PageControl1->currentWidget(), tela.tabEstoqueCentralizado);
        // The record is still in edit mode after both windows were restored, so the typed 13 has
        // not been lost or posted.
        EXPECT_EQ(lista_->MainTable.State(), db::DataSetState::Edit);
        EXPECT_EQ(lista_->MainTable.FieldByName("PERCENTUAL_LIMITE_TROCA").AsFloat(), 13.0);
        tela.B_Grava->click();
    });
    lista_->btnAlteraClick();
    ASSERT_TRUE(altera.rodou());
    EXPECT_TRUE(caixas.vistas().empty());
    // The database holds the edited value once the save inside the callback has run.
    EXPECT_EQ(escalar("SELECT PERCENTUAL_LIMITE_TROCA FROM korva_ven.parametros WHERE "
                      "CODIGO_EMPRESA = 2")
                  .toDouble(),
              13.0);
}

TEST_F(TelaDetalheTest, RestoringANewRecordKeepsTheChosenCompany) {
    // Sets the session's company to 4 through the database package, so a new record starts on
    // company 4, as the test further down confirms.
    executa("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(4); END;");
    lista_ = std::make_unique<TF_ParametrosVenda>(&sessao_->DBXConnection);
    lista_->show();
    // Boxes are answered No, so leaving with B_Sair does not save the new record.
    Caixas caixas({QMessageBox::No});
    QuandoDetalhe novo([&](TF_ParametrosVendaDetalhe& tela) {
        // Finds company 3's entry by its leading code; the assert below fails the test if the demo
        // data lacks it.
        const int outra =
            tela.DBLookupComboBox1->findText(QStringLiteral("( 03)"), Qt::MatchStartsWith);
        ASSERT_GE(outra, 0);
        tela.DBLookupComboBox1->setCurrentIndex(outra);
        // Leaving the chooser is what writes the choice into the record, as the later test on
        // company 4 shows; the restore must then keep both the shown text and the field.
        sai(*tela.DBLookupComboBox1);
        tela.showMinimized();
        QApplication::processEvents();
        tela.showNormal();
        QApplication::processEvents();
        EXPECT_TRUE(tela.DBLookupComboBox1->currentText().startsWith(QStringLiteral("( 03)")));
        EXPECT_EQ(tela.MainTable->FieldByName("CODIGO_EMPRESA").AsInteger(), 3);
        tela.B_Sair->click();
    });
    lista_->btnNovoClick();
    ASSERT_TRUE(novo.rodou());
}

// --- save checks on record columns ----------------------------------------------------------

struct CasoGravacao {
    const char* nome;
    // Column and value pairs written straight into the list's table before the save; a
    // default-constructed value stands for the missing layout or chamber.
    std::vector<std::pair<const char*, db::Value>> valores;
    QString mensagem;  // empty: the save goes through
};

// Lets googletest print a case by its name instead of by its raw bytes.
void PrintTo(const CasoGravacao& caso, std::ostream* os) {
    *os << caso.nome;
}

// Compared with == against the box text, so any change in wording, spacing or the embedded newline
// fails the cases that use it.
const QString kSemLayout = QStringLiteral(
    "O parâmetro \"Forma Impressão\" do Grupo \"Imprimir Etiqueta de Identificação do Cliente a "
    "cada caixa Expedida\" \nfoi marcado como Imprime Por Produto ou Por Usuário, mas não foi "
    "informado o layout da etiqueta. Por favor verifique!");
const QString kSemCamara = QStringLiteral(
    "Ao marcar o parâmetro \"Utiliza Área de Separação\" é obrigatório informar o campo "
    "\"Câmara\".");

// Print mode P and mode U both require a layout, the separation area requires a chamber, and the
// last case fills all four columns, so the save must go through.
const CasoGravacao kGravacoes[] = {
    {"EtiquetaPorProdutoSemLayout",
     {{"IMPRIME_ETQ_CLIENTE_EXPEDICAO", db::Value("P")}, {"LAYOUT_ETQ_CLIENTE_EXPEDICAO", {}}},
     kSemLayout},
    {"EtiquetaPorUsuarioSemLayout",
     {{"IMPRIME_ETQ_CLIENTE_EXPEDICAO", db::Value("U")}, {"LAYOUT_ETQ_CLIENTE_EXPEDICAO", {}}},
     kSemLayout},
    {"AreaDeSeparacaoSemCamara",
     {{"UTILIZA_AREA_SEPARACAO", db::Value(1)}, {"ID_CAMARA_SEPARACAO", {}}},
     kSemCamara},
    {"EtiquetaComLayoutEAreaComCamara",
     {{"IMPRIME_ETQ_CLIENTE_EXPEDICAO", db::Value("P")},
      {"LAYOUT_ETQ_CLIENTE_EXPEDICAO", db::Value(1)},
      {"UTILIZA_AREA_SEPARACAO", db::Value(1)},
      {"ID_CAMARA_SEPARACAO", db::Value(1)}},
     {}},
};

class GravacaoTest : public DetalheTest, public ::testing::WithParamInterface<CasoGravacao> {};

TEST_P(GravacaoTest, GravaChecksTheExpeditionColumnsBeforeSaving) {
    const CasoGravacao& caso = GetParam();
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(2);
    // Values go into the list's table directly, bypassing the page controls, so only the save
    // checks decide the outcome.
    for (const auto& [coluna, valor] : caso.valores) {
        lista_->MainTable.FieldByName(coluna).SetAsVariant(valor);
    }
    // Created after the writes and just before the click, so only boxes raised by the save are
    // recorded.
    Caixas caixas;
    tela.B_Grava->click();
    // Only the fully filled case reaches here: no box, the screen closed, and the stored
    // separation flag is the 1 that case wrote.
    if (caso.mensagem.isEmpty()) {
        EXPECT_TRUE(caixas.vistas().empty());
        EXPECT_FALSE(tela.isVisible());
        EXPECT_EQ(escalar("SELECT UTILIZA_AREA_SEPARACAO FROM korva_ven.parametros WHERE "
                          "CODIGO_EMPRESA = 2"),
                  db::Value(1));
        return;
    }
    ASSERT_FALSE(caixas.vistas().empty());
    EXPECT_EQ(caixas.vistas()[0].texto, caso.mensagem);
    EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::Warning);
    // A refused save moves to the expedition page, leaves the record in edit mode and keeps the
    // screen open.
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.TabSheetExp);
    EXPECT_EQ(lista_->MainTable.State(), db::DataSetState::Edit);
    EXPECT_TRUE(tela.isVisible());
    // The label check also keeps the screen open when the user only wants to leave.
    if (caso.mensagem == kSemLayout) {
        // Leaving also runs the label check: a second box with the same text appears and the
        // screen stays open.
        tela.B_Sair->click();
        ASSERT_EQ(caixas.vistas().size(), 2u);
        EXPECT_EQ(caixas.vistas()[1].texto, kSemLayout);
        EXPECT_TRUE(tela.isVisible());
    }
}

// Test names come from nome, so each case's nome must be a unique, valid identifier.
INSTANTIATE_TEST_SUITE_P(Expedicao, GravacaoTest, ::testing::ValuesIn(kGravacoes),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(TelaDetalheTest, TextEditsTakeNoMoreCharactersThanTheirColumns) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    auto* numero = tela.findChild<framework::DBEdit*>(QStringLiteral("DBEdit46"));
    ASSERT_NE(numero, nullptr);
    // A number column has no character limit of its own; the carrier's name holds 100.
    EXPECT_EQ(numero->maxLength(), 32767);
    // Stops at the first edit bound to the carrier's name column; ADD_FAILURE below runs only when
    // none is found.
    for (auto* edit : tela.findChildren<framework::DBEdit*>()) {
        if (edit->DataField() == "RAZAO_SOCIAL_TRANSPORTADORA") {
            EXPECT_EQ(edit->maxLength(), 100);
            return;
        }
    }
    ADD_FAILURE() << "sem edit da transportadora";
}

TEST_F(TelaDetalheTest, AnExistingRecordDisablesTheChooserAndFocusesTheExchangeLimit) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    EXPECT_FALSE(tela.DBLookupComboBox1->isEnabled());
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.TabSheet2);
    // On an existing record, both the screen's first field and the initial focus are the
    // exchange-limit edit on the general page.
    EXPECT_EQ(tela.FirstTabField, tela.paginaParametrosGerais->DBEdit4);
    EXPECT_EQ(tela.focusWidget(), tela.paginaParametrosGerais->DBEdit4);
    EXPECT_TRUE(tela.vValidaObjetoCustoDaContaContabil);
    EXPECT_EQ(tela.plano_contas_unificado, 1);
}

TEST_F(TelaDetalheTest, TheWorkstationsScaleParametersGiveChamberAddressing) {
    // The previous value is copied into a string, since the pointer getenv returns may not survive
    // the setenv call below.
    const char* anterior = std::getenv("ClientName");
    const std::string guardado = anterior ? anterior : "";
    ::setenv("ClientName", "korva-exp01", 1);
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    // The terminal name is read from ClientName and stored in upper case.
    EXPECT_EQ(tela.nomeTerminal, "KORVA-EXP01");
    EXPECT_EQ(tela.permite_enderecar_camara, 1);
    // Restores the earlier value, or removes the variable if it was unset, so later tests see the
    // environment they started with.
    anterior ? ::setenv("ClientName", guardado.c_str(), 1) : ::unsetenv("ClientName");
}

TEST_F(TelaDetalheTest, ANewRecordOffersTheSessionsCompanyAndLeavingTheChooserWritesIt) {
    executa("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(4); END;");
    lista_ = std::make_unique<TF_ParametrosVenda>(&sessao_->DBXConnection);
    lista_->show();
    Caixas caixas({QMessageBox::No});
    QuandoDetalhe novo([&](TF_ParametrosVendaDetalhe& tela) {
        // A new record enables the chooser, preselects the session's company 4 and gives it the
        // focus.
        EXPECT_TRUE(tela.DBLookupComboBox1->isEnabled());
        EXPECT_TRUE(tela.DBLookupComboBox1->currentText().startsWith(QStringLiteral("( 04)")))
            << tela.DBLookupComboBox1->currentText().toStdString();
        EXPECT_EQ(tela.focusWidget(), tela.DBLookupComboBox1);
        db::Query& registro = *tela.MainTable;
        // Defaults a new record carries for the FUNDEINFRA columns before anything is typed.
        EXPECT_EQ(registro.FieldByName("PREFIXO_DOCUMENTO_FUNDEINFRA").AsString(), "FUNDEINFRA / ");
        EXPECT_EQ(registro.FieldByName("DIAS_VENCIMENTO_FUNDEINFRA").AsInteger(), 20);
        EXPECT_EQ(registro.FieldByName("VENCIMENTO_PROX_MES_FUNDEINFRA").AsInteger(), 1);
        EXPECT_EQ(registro.FieldByName("RECOLHIMENTO_FUNDEINFRA").AsString(), "A");
        // Leaving the chooser writes the shown company into CODIGO_EMPRESA.
        sai(*tela.DBLookupComboBox1);
        EXPECT_EQ(registro.FieldByName("CODIGO_EMPRESA").AsInteger(), 4);
        tela.B_Sair->click();
    });
    lista_->btnNovoClick();
    ASSERT_TRUE(novo.rodou());
    // Left without saving: nothing was written.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 4"),
              db::Value(0));
}

TEST_F(TelaDetalheTest, SavingAnExistingRecordWritesThePagesColumnsAndKeepsTheOthers) {
    // Read before the edit so the test can show that the save leaves a column the stock page does
    // not touch unchanged.
    const db::Value almoxarifado2 =
        escalar("SELECT ALMOXARIFADO_PRODUTO_2 FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 2");
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(2);
    PaginaEstoque& estoque = *tela.paginaEstoque;
    // Index 2 is the third item; it is stored as "R", matching the value list in the radio-group
    // test.
    estoque.rgSegmentarCota->Button(2)->click();  // "Região de Venda"
    digita(*estoque.edtQtdeSobConsultaFinal, QStringLiteral("250"));
    // Leaving the edit commits 250 to the field before the save reads it.
    sai(*estoque.edtQtdeSobConsultaFinal);
    tela.B_Grava->click();
    EXPECT_FALSE(tela.isVisible());
    EXPECT_EQ(escalar("SELECT COTA_ESTOQUE_SEGMENTAR FROM korva_ven.parametros WHERE "
                      "CODIGO_EMPRESA = 2"),
              db::Value("R"));
    EXPECT_EQ(escalar("SELECT QTDE_FINAL_SOB_CONSULTA FROM korva_ven.parametros WHERE "
                      "CODIGO_EMPRESA = 2"),
              db::Value(250));
    EXPECT_EQ(
        escalar("SELECT ALMOXARIFADO_PRODUTO_2 FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 2"),
        almoxarifado2);
}

// An account that another program deleted or moved leaves the record reachable: listed with
// an empty description, opened, and saved once the account is corrected.
TEST_F(TelaDetalheTest, ARecordWhoseMultiCteAccountMatchesNothingOpensAndSaves) {
    // 210105 is an account of company 3 alone.
    executa(
        "UPDATE korva_ven.parametros SET MULTICTE_CONTA_CONTABIL = 210105 WHERE "
        "CODIGO_EMPRESA = 1");
    // With the account pointing at nothing for company 1, the record still opens, with a null
    // description from the list's row.
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    EXPECT_TRUE(lista_->MainTable.FieldByName("DESCR_CONTA_CONTABIL_MC").IsNull());
    EXPECT_EQ(lista_->MainTable.FieldByName("MULTICTE_CONTA_CONTABIL").AsInteger(), 210105);
    // Writes the corrected account through the screen's own field setter.
    tela.Escreve("MULTICTE_CONTA_CONTABIL", db::Value(210104));
    Caixas caixas;
    tela.B_Grava->click();
    // Reports every box shown by the save as its own failure, with its text, so an unexpected
    // message is visible in the output.
    for (const CaixaVista& vista : caixas.vistas()) ADD_FAILURE() << vista.texto.toStdString();
    EXPECT_FALSE(tela.isVisible());
    EXPECT_EQ(escalar("SELECT MULTICTE_CONTA_CONTABIL FROM korva_ven.parametros WHERE "
                      "CODIGO_EMPRESA = 1"),
              db::Value(210104));
}

TEST_F(TelaDetalheTest, TheStockPagesRadioGroupsCarryTheirValues) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    struct Esperado {
        framework::DBRadioGroup* grupo;
        QStringList legendas;
    };
    const Esperado esperados[] = {
        {tela.paginaEstoque->rgSegmentarCota,
         {QStringLiteral("Produto"), QStringLiteral("Setor Venda"),
          QStringLiteral("Região de Venda")}},
        {tela.paginaEstoque->rgValidarCota,
         {QStringLiteral("Última Cota Informada"), QStringLiteral("Cota do Dia")}},
    };
    for (const Esperado& e : esperados) {
        // The item count is asserted first, so the caption loop never indexes past the end of
        // legendas.
        ASSERT_EQ(e.grupo->Count(), e.legendas.size());
        for (int i = 0; i < e.grupo->Count(); ++i) {
            EXPECT_EQ(e.grupo->Button(i)->text(), e.legendas[i]);
        }
    }
    // The stored value selects its item.
    const std::string segmentar =
        lista_->MainTable.FieldByName("COTA_ESTOQUE_SEGMENTAR").AsString();
    const int indice = tela.paginaEstoque->rgSegmentarCota->ItemIndex();
    // Item index to stored value: "S" is expected exactly when index 1, "Setor Venda", is
    // selected.
    const char* valores[] = {"P", "S", "R"};
    // An empty stored value makes no claim about the selection, so the check is skipped.
    if (!segmentar.empty()) {
        ASSERT_GE(indice, 0);
        EXPECT_EQ(segmentar, valores[indice]);
    }
}

TEST_F(TelaDetalheTest, TheRomaneioDayLimitEnablesItsEdit) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    PaginaParametrosGerais& geral = *tela.paginaParametrosGerais;
    const bool marcadaNoInicio = geral.DBCHK_LimitarDias->isChecked();
    EXPECT_EQ(geral.DBEDT_DiasLimiteRomaneio->isEnabled(), marcadaNoInicio);
    // Unchecks first if needed, so every run starts from the unchecked state whatever the demo
    // data holds.
    if (marcadaNoInicio) geral.DBCHK_LimitarDias->click();
    EXPECT_FALSE(geral.DBEDT_DiasLimiteRomaneio->isEnabled());
    // A disabled edit takes the button-face background; the enabled edit below takes the window
    // background.
    EXPECT_EQ(geral.DBEDT_DiasLimiteRomaneio->corFundo(), framework::CorFundo::FaceBotao);

    geral.DBCHK_LimitarDias->click();
    EXPECT_TRUE(geral.DBEDT_DiasLimiteRomaneio->isEnabled());
    EXPECT_EQ(geral.DBEDT_DiasLimiteRomaneio->corFundo(), framework::CorFundo::Janela);
    EXPECT_EQ(lista_->MainTable.FieldByName("LIMITA_DATA_ROMANEIO").AsInteger(), 1);
    digita(*geral.DBEDT_DiasLimiteRomaneio, QStringLiteral("7"));
    sai(*geral.DBEDT_DiasLimiteRomaneio);

    // Unchecking disables the edit and writes 0 to the flag, but keeps the 7 typed into the days
    // column.
    geral.DBCHK_LimitarDias->click();
    EXPECT_FALSE(geral.DBEDT_DiasLimiteRomaneio->isEnabled());
    // Unchecking keeps the days.
    EXPECT_EQ(lista_->MainTable.FieldByName("DIAS_DATA_ROMANEIO").AsInteger(), 7);
    EXPECT_EQ(lista_->MainTable.FieldByName("LIMITA_DATA_ROMANEIO").AsInteger(), 0);
}

// --- permission lists -------------------------------------------------------------------

struct CasoPermissao {
    const char* nome;
    const char* tabela;
    const char* botaoInclui;
    const char* botaoExclui;
    // Pointer to the page member holding this list's grid, so one test body can reach either grid.
    GradeCompanheiraLigada* PaginaParametrosGerais::*lista;
    // Must be a user the demo data already allows for company 1 in this table; the removal test
    // relies on it.
    const char* jaPresente;  // a user already allowed for company 1 in this list
};

void PrintTo(const CasoPermissao& caso, std::ostream* os) {
    *os << caso.nome;
}

const CasoPermissao kPermissoes[] = {
    {"CancelamentoRomaneio", "KORVA_VEN.PERMISSAO_CANCELAR_ROMANEIO", "B_AddUserCancelRomaneio",
     "B_ExcluiUserCancelRomaneio", &PaginaParametrosGerais::Q_CancelamentoRomaneio, "ADMIN"},
    {"RemocaoPedido", "KORVA_VEN.PERMISSAO_REMOVER_PEDIDO_ROM", "btnAddUsuarioRecep",
     "B_ExcluiUserRemovePedido", &PaginaParametrosGerais::Q_RemocaoPedido, "VENDAS"},
};

class PermissaoTest : public DetalheTest, public ::testing::WithParamInterface<CasoPermissao> {
  protected:
    // Counts a user's rows for company 1 in the given table, building the SQL from the case's
    // fixed table name and user.
    db::Value conta(const char* tabela, const char* usuario) {
        return escalar(std::string("SELECT COUNT(*) FROM ") + tabela +
                       " WHERE CODIGO_EMPRESA = 1 AND USUARIO = '" + usuario + "'");
    }
};

TEST_P(PermissaoTest, AnAddedUserIsWrittenAtOnceAndAPresentOneIsNotOffered) {
    const CasoPermissao& caso = GetParam();
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    GradeCompanheiraLigada& lista = *(tela.paginaParametrosGerais->*caso.lista);
    // Row count taken before the add, so the grid must grow by exactly one.
    const int linhasAntes = lista.Query.RecordCount();

    // The search is set up to pick MSOUZA when the include button opens it.
    Pesquisa pesquisa(db::Value("MSOUZA"));
    tela.findChild<QToolButton*>(QString::fromUtf8(caso.botaoInclui))->click();
    ASSERT_EQ(pesquisa.textos().size(), 1u);
    const auto& oferecidos = pesquisa.oferecidos();
    // The user already in the list must not be among the offered choices.
    EXPECT_EQ(std::find(oferecidos.begin(), oferecidos.end(), caso.jaPresente), oferecidos.end());
    EXPECT_EQ(conta(caso.tabela, "MSOUZA"), db::Value(1));
    EXPECT_EQ(lista.Query.RecordCount(), linhasAntes + 1);
    // Written whatever becomes of the record: cancelling it keeps the permission.
    lista_->MainTable.Cancel();
    EXPECT_EQ(conta(caso.tabela, "MSOUZA"), db::Value(1));
}

TEST_P(PermissaoTest, RemovingAsksAndNoKeepsTheRow) {
    const CasoPermissao& caso = GetParam();
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    GradeCompanheiraLigada& lista = *(tela.paginaParametrosGerais->*caso.lista);
    // Positions the grid on the present user so that the delete button targets that row.
    ASSERT_TRUE(lista.Query.Locate("USUARIO", db::Value(caso.jaPresente)));
    auto* exclui = tela.findChild<QToolButton*>(QString::fromUtf8(caso.botaoExclui));
    {
        Caixas caixas({QMessageBox::No});
        exclui->click();
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto, QStringLiteral("Deseja excluir registro?"));
        EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::Warning);
        EXPECT_EQ(caixas.vistas()[0].botoes, QMessageBox::Yes | QMessageBox::No);
    }
    // Answering No leaves the row both in the table and in the grid.
    EXPECT_EQ(conta(caso.tabela, caso.jaPresente), db::Value(1));
    ASSERT_TRUE(lista.Query.Locate("USUARIO", db::Value(caso.jaPresente)));
    {
        Caixas caixas({QMessageBox::Yes});
        exclui->click();
    }
    // Answering Yes deletes the row from the table and from the grid.
    EXPECT_EQ(conta(caso.tabela, caso.jaPresente), db::Value(0));
    EXPECT_FALSE(lista.Query.Locate("USUARIO", db::Value(caso.jaPresente)));
}

INSTANTIATE_TEST_SUITE_P(Listas, PermissaoTest, ::testing::ValuesIn(kPermissoes),
                         [](const auto& info) { return std::string(info.param.nome); });

// --- price-table numbers ------------------------------------------------------------------

struct CasoNumeroTabela {
    const char* nome;
    // Passed as the first argument of the check; true selects per-company filtering and the
    // kPorEmpresa closing message.
    bool descentralizada;
    double empresa;
    // Expected table lines without their "-> " prefix; an empty list means the check must neither
    // warn nor abort.
    std::vector<QString> tabelas;  // empty: no warning
};

void PrintTo(const CasoNumeroTabela& caso, std::ostream* os) {
    *os << caso.nome;
}

const QString kPorEmpresa = QStringLiteral(
    "Você não pode ter \"Tabelas de Preço\" com mesmo número na mesma Empresa marcando a opção "
    "\"Filtrar Tabela de Preço por Empresa\".");
const QString kTodas = QStringLiteral(
    "Você não pode ter \"Tabelas de Preço\" com mesmo número desmarcando a opção \"Filtrar "
    "Tabela de Preço por Empresa\".");

// Company 1 alone has no repeats, company 5 has two tables numbered 500, and across all companies
// the numbers 100 and 500 each appear twice.
const CasoNumeroTabela kNumeros[] = {
    {"PorEmpresaSemRepeticao", true, 1, {}},
    {"PorEmpresaComDuasTabelas500",
     true,
     5,
     {"500 - Tabela Produtor Rio Verde", "500 - Tabela Revenda Rio Verde"}},
    {"TodasAsEmpresas",
     false,
     1,
     {"100 - Tabela Padrão Goiás", "100 - Tabela Padrão Anápolis",
      "500 - Tabela Produtor Rio Verde", "500 - Tabela Revenda Rio Verde"}},
};

class NumeroTabelaTest : public DetalheTest,
                         public ::testing::WithParamInterface<CasoNumeroTabela> {};

TEST_P(NumeroTabelaTest, RepeatedNumbersAreRefusedWithTheirList) {
    const CasoNumeroTabela& caso = GetParam();
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    Caixas caixas;
    bool abortou = false;
    // A refusal shows up as db::SilentAbort; it must be thrown exactly when a warning is expected.
    try {
        tela.ExisteInconsistenciaNumeroTabela(caso.descentralizada, caso.empresa);
    } catch (const db::SilentAbort&) {
        abortou = true;
    }
    EXPECT_EQ(abortou, !caso.tabelas.empty());
    if (caso.tabelas.empty()) {
        EXPECT_TRUE(caixas.vistas().empty());
        return;
    }
    ASSERT_EQ(caixas.vistas().size(), 1u);
    const CaixaVista& vista = caixas.vistas()[0];
    EXPECT_EQ(vista.titulo, QStringLiteral(".:: Advertência ::."));
    EXPECT_EQ(vista.icone, QMessageBox::Warning);
    EXPECT_EQ(vista.botoes, QMessageBox::Ok);
    QStringList linhas = vista.texto.split(u'\n');
    // Besides one line per table there are three others: the heading, one line the test does not
    // check, and the closing message. Two tables give five lines.
    ASSERT_EQ(linhas.size(), static_cast<int>(caso.tabelas.size()) + 3);
    EXPECT_EQ(linhas.front(), QStringLiteral("As Tabelas à seguir estão com número idênticos:"));
    EXPECT_EQ(linhas.back(), caso.descentralizada ? kPorEmpresa : kTodas);
    QStringList tabelas = linhas.mid(1, static_cast<int>(caso.tabelas.size()));
    QStringList esperadas;
    for (const QString& tabela : caso.tabelas) esperadas << QStringLiteral("-> ") + tabela;
    tabelas.sort();
    esperadas.sort();
    EXPECT_EQ(tabelas, esperadas);
}

INSTANTIATE_TEST_SUITE_P(Demo, NumeroTabelaTest, ::testing::ValuesIn(kNumeros),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(TelaDetalheTest, ThePriceTableCheckDoesNothingWhileTheRecordIsNotEdited) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(3);
    // Cancelling takes the record out of edit mode; even with company 5, which warns in the case
    // above, the check must then neither throw nor show a box.
    lista_->MainTable.Cancel();
    Caixas caixas;
    EXPECT_NO_THROW(tela.ExisteInconsistenciaNumeroTabela(true, 5));
    EXPECT_TRUE(caixas.vistas().empty());
}

}  // namespace
}  // namespace korva::parametros::testing
