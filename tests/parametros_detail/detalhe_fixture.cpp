/*
 * Builds a throwaway copy of the demo database for each test and opens an ADMIN session on it,
 * which is installed as both the module's global library and the framework's main connection.
 * Tests then open the sales-parameter list and detail screens through the fixture and drive
 * widgets with focus moves and typed keys. Caixas and Pesquisa each poll every 10 ms for the
 * active modal window and answer it, so they must be created before the action that opens a box or
 * the lookup dialog. Each helper keeps what it saw so tests can assert on it.
 */
#include "detalhe_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "db/connection.h"
#include "db/field.h"
#include "db/query.h"
#include "demo_teste.h"
#include "framework/lookup/pesquisa_global.h"
#include "framework/main_connection.h"
#include "module/global_library.h"
#include "parametros/parametros_venda.h"
#include "parametros/parametros_venda_detalhe.h"

namespace korva::parametros::testing {

Caixas::Caixas(std::vector<QMessageBox::StandardButton> respostas)
    : respostas_(std::move(respostas)) {
    // The timer never stops, so every box shown while this object lives is recorded and answered,
    // until the destructor takes the timer with it.
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A box already answered but not yet hidden, or any other modal window, is ignored on this
        // tick.
        if (!box || !box->isVisible()) return;
        vistas_.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
        // No box waits for the user while the session holds the database's write lock.
        if (db::Connection* conexao = framework::MainConnectionOrNull();
            conexao && conexao->InTransaction()) {
            ADD_FAILURE() << "caixa mostrada com a transação aberta: " << box->text().toStdString();
        }
        // The i-th box gets the i-th answer, clamped to the last one: with answers {Yes, No}, the
        // third box has vistas_.size() 3, so i = min(2, 1) = 1, which is No.
        const std::size_t i = std::min(vistas_.size() - 1, respostas_.size() - 1);
        // When the box lacks the requested button, rejecting it still closes it so the code that
        // showed it can go on.
        if (QAbstractButton* button = box->button(respostas_[i])) {
            button->click();
        } else {
            box->reject();
        }
    });
    timer_.start();
}

Pesquisa::Pesquisa(db::Value escolha, std::function<void()> antes)
    : escolha_(std::move(escolha)), antes_(std::move(antes)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        auto* dialogo =
            qobject_cast<framework::TF_PesquisaGlobalXE*>(QApplication::activeModalWidget());
        if (!dialogo || !dialogo->isVisible()) return;
        // std::exchange empties antes_ before the call, so the hook runs for the first dialog
        // only, even when the lookup opens again later.
        if (antes_) std::exchange(antes_, {})();
        textos_.push_back(dialogo->query.SQL().Text());
        db::Query& linhas = dialogo->query;
        bool achou = false;
        // The scan stops at the first match, so oferecidos_ holds every row up to and including
        // the chosen one, or all rows when none matches or escolha_ is null.
        for (linhas.First(); !linhas.Eof(); linhas.Next()) {
            oferecidos_.push_back(linhas.FieldAt(0).AsString());
            if (!escolha_.isNull() && linhas.FieldAt(0).AsString() == escolha_.toText()) {
                achou = true;
                break;
            }
        }
        if (achou) {
            dialogo->B_OK->click();
        } else {
            dialogo->B_Cancela->click();
        }
    });
    timer_.start();
}

namespace {

// Reads lines of the form "user=password" and returns the text after the first '='. The prefix
// test rfind(x, 0) == 0 requires the user name plus '=' at the start of the line. The first
// matching line wins. A missing user, or a file that cannot be read, ends in the exception.
std::string senhaDoUsuario(const std::string& arquivo, const std::string& usuario) {
    std::ifstream in(arquivo);
    for (std::string linha; std::getline(in, linha);) {
        if (linha.rfind(usuario + "=", 0) == 0) return linha.substr(usuario.size() + 1);
    }
    throw std::runtime_error("usuário ausente do arquivo de usuários");
}

}  // namespace

void DetalheTest::SetUp() {
    std::string modelo = (std::filesystem::temp_directory_path() / "korva-detalhe-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place with a unique suffix and creates the folder, so
    // parallel runs never share a database copy.
    if (::mkdtemp(modelo.data()) == nullptr) throw std::runtime_error("mkdtemp");
    pasta_ = modelo;
    // The variable's previous value is kept so TearDown can restore it, or remove the variable if
    // it was unset.
    if (const char* v = std::getenv("KORVA_INSTALL_SETTINGS")) {
        configuracaoAnterior_ = v;
        tinhaConfiguracao_ = true;
    }
    demo_ = std::make_unique<testsupport::DemoTeste>(pasta_);
    ::setenv("KORVA_INSTALL_SETTINGS", demo_->instalacao().c_str(), 1);
    banco_ = demo_->banco();
    usuarios_ = demo_->usuarios();

    sessao_ = std::make_unique<module::TGlobal_Library>();
    // The settings text's server picks the driver: a file the embedded one, a
    // postgresql:// address KORVA_POSTGRES.
    sessao_->UseServer(banco_);
    db::Connection& conexao = sessao_->DBXConnection;
    conexao.SetUserName("ADMIN");
    conexao.SetPassword(senhaDoUsuario(usuarios_, "ADMIN"));
    conexao.SetParam("DEFAULT COMPANY", "1");
    conexao.Open();
    module::SetGlobal_Library(sessao_.get());
    // Both global pointers refer to objects owned by this fixture, so TearDown clears them before
    // releasing the session.
    framework::SetMainConnection(&conexao);
}

void DetalheTest::TearDown() {
    // The detail screen goes first because it holds a reference to the list and points at the
    // list's MainTable.
    detalhe_.reset();
    lista_.reset();
    framework::SetMainConnection(nullptr);
    module::SetGlobal_Library(nullptr);
    sessao_.reset();
    demo_.reset();
    if (tinhaConfiguracao_) {
        ::setenv("KORVA_INSTALL_SETTINGS", configuracaoAnterior_.c_str(), 1);
    } else {
        ::unsetenv("KORVA_INSTALL_SETTINGS");
    }
    std::error_code ignorado;
    std::filesystem::remove_all(pasta_, ignorado);
}

// Throws when the company has no parameters row. The detail shares the list's dataset, and the
// list points back at the detail, as the real list screen sets them. Edit is called before the
// pages are built, so the pages see a record in edit.
TF_ParametrosVendaDetalhe& DetalheTest::abreAlteracao(int empresa, bool todasAsPaginas) {
    lista_ = std::make_unique<TF_ParametrosVenda>(&sessao_->DBXConnection);
    lista_->MainTable.Open();
    if (!lista_->MainTable.Locate("CODIGO_EMPRESA", db::Value(empresa))) {
        throw std::runtime_error("empresa sem parâmetros");
    }
    detalhe_ = std::make_unique<TF_ParametrosVendaDetalhe>(*lista_);
    detalhe_->MainTable = &lista_->MainTable;
    lista_->F_ParametrosVendaDetalhe = detalhe_.get();
    lista_->MainTable.Edit();
    if (todasAsPaginas) detalhe_->ConstroiPaginas();
    detalhe_->show();
    detalhe_->activateWindow();
    QApplication::setActiveWindow(detalhe_.get());
    if (!QTest::qWaitForWindowActive(detalhe_.get())) ADD_FAILURE() << "a tela não ficou ativa";
    return *detalhe_;
}

void DetalheTest::foca(QWidget& widget) {
    widget.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

void DetalheTest::digita(QWidget& edit, const QString& texto) {
    foca(edit);
    // Selecting everything first makes Delete clear a line edit. Other widgets lose only the
    // character at the cursor, and an empty texto simply clears the field.
    if (auto* line = qobject_cast<QLineEdit*>(&edit)) line->selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, texto);
}

void DetalheTest::sai(QWidget& widget) {
    // The exit rule runs when the focus leaves for another control of the same, active,
    // window; a message box it shows takes the activation for a while.
    QWidget* janela = widget.window();
    if (!janela->isActiveWindow()) {
        janela->activateWindow();
        QApplication::setActiveWindow(janela);
        if (!QTest::qWaitForWindowActive(janela)) ADD_FAILURE() << "a janela não ficou ativa";
    }
    // The walk skips the widget itself and any control that cannot take focus, so focus really
    // leaves. If no such control exists, focus stays and no exit rule runs.
    QWidget* outro = widget.nextInFocusChain();
    while (outro && (outro == &widget || outro->focusPolicy() == Qt::NoFocus ||
                     !outro->isEnabled() || !outro->isVisible())) {
        outro = outro->nextInFocusChain();
    }
    if (outro) outro->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // A message box shown by the rule has closed by now; without a window manager the
    // window is not activated again, but it keeps its focus widget.
}

void DetalheTest::entraComo(const std::string& usuario) {
    db::Connection& conexao = sessao_->DBXConnection;
    // The connection is closed and opened again under the new credentials, so every later query
    // runs with that user's rights.
    conexao.Close();
    conexao.SetUserName(usuario);
    conexao.SetPassword(senhaDoUsuario(usuarios_, usuario));
    conexao.Open();
}

db::Value DetalheTest::escalar(const std::string& sql) {
    db::Query query(&sessao_->DBXConnection);
    query.SetSQLText(sql);
    query.Open();
    // No rows gives a null Value. Otherwise the result is the first column of the first row.
    return query.IsEmpty() ? db::Value{} : query.FieldAt(0).AsVariant();
}

void DetalheTest::executa(const std::string& sql) {
    sessao_->DBXConnection.ExecSQL(sql);
}

void PreencheExigidosDoRegistroNovo(TF_ParametrosVendaDetalhe& tela) {
    tela.Escreve("CODIGO_BAIXA_CANCELAMENTO_NOTA", db::Value(2));
    tela.Escreve("CODIGO_INSTRUCAO_CANCELAMENTO", db::Value(2));
    tela.Escreve("SERIE_NFE_ENT_PRODUTOR_RURAL", db::Value("920"));
    tela.Escreve("SERIE_NFE_SAI_PRODUTOR_RURAL", db::Value("920"));
}

void MostraPagina(QWidget& widget) {
    // Each ancestor sitting directly in a QStackedWidget that belongs to a QTabWidget is made
    // current. Walking upward switches the innermost tab first and then every enclosing tab.
    for (QWidget* w = &widget; w; w = w->parentWidget()) {
        auto* pilha = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (!pilha) continue;
        if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget())) {
            abas->setCurrentWidget(w);
        }
    }
    QApplication::processEvents();
}

}  // namespace korva::parametros::testing
