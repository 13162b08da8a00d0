#include "plugin/module_instance.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QTranslator>
#include <QWidget>
#include <string>

#include "db/format_settings.h"
#include "framework/lookup/pesquisa_global.h"
#include "framework/main_connection.h"
#include "framework/message_box.h"
#include "framework/qt_translation.h"
#include "module/global_library.h"
#include "module/module_error.h"
#include "module/role_password.h"
#include "module/settings_text.h"
#include "parametros/capturas_tela.h"
#include "parametros/patterns/pesquisa_modulo.h"
#include "plugin/parametros_venda_screen.h"

namespace korva::module {
namespace {

constexpr const char* kRelogioDivergente =
    "Data/hora do servidor é muito diferente do computador local.";

// QApplication keeps references to its arguments for its whole life.
int applicationArgc = 1;
char applicationName[] = "korva-parametros";
char* applicationArgv[] = {applicationName, nullptr};

// Ends a local event loop when the watched window is hidden (closed) or destroyed.
class HideWatcher : public QObject {
  public:
    explicit HideWatcher(QEventLoop& loop) : loop_(loop) {}
    bool eventFilter(QObject*, QEvent* event) override {
        // Minimising hides the window too, by the window system: only a real close ends.
        if (event->type() == QEvent::Hide && !event->spontaneous()) loop_.quit();
        return false;
    }

  private:
    QEventLoop& loop_;
};

// Shows the screen modally and returns when the user has closed it.
void showModally(QWidget& screen) {
    if (auto* dialog = qobject_cast<QDialog*>(&screen)) {
        dialog->exec();
        return;
    }
    QEventLoop loop;
    HideWatcher watcher(loop);
    screen.installEventFilter(&watcher);
    QObject::connect(&screen, &QObject::destroyed, &loop, &QEventLoop::quit);
    screen.setWindowModality(Qt::ApplicationModal);
    screen.show();
    loop.exec();
    screen.removeEventFilter(&watcher);
}

}  // namespace

Module::Module() : clocks_(relogiosPadrao()) {}

Module::~Module() {
    if (state_ == State::Loaded) release();
}

std::vector<QWidget*> Module::TelasAbertas() const {
    std::vector<QWidget*> open;
    for (const auto& screen : screens_) {
        if (screen) open.push_back(screen.data());
    }
    return open;
}

void Module::ensureLoaded() {
    switch (state_) {
        case State::Loaded:
            return;
        case State::NotLoaded:
            load();
            return;
        case State::Finished:
            throw ModuleError(
                "O módulo já foi finalizado (LibExit); nenhuma outra função dele pode ser "
                "chamada.");
    }
}

void Module::load() {
    // 1. The user-interface library: the host's application object when it has one.
    if (QCoreApplication* existing = QCoreApplication::instance()) {
        if (!qobject_cast<QApplication*>(existing)) {
            throw ModuleError(
                "O programa hospedeiro criou uma aplicação Qt sem interface gráfica; o módulo "
                "precisa de uma QApplication.");
        }
    } else if (!ownApplication_) {
        ownApplication_ = std::make_unique<QApplication>(applicationArgc, applicationArgv);
    }
    // Qt's own texts (message-box buttons, choosers) in Portuguese, in either application.
    qtTranslation_ = framework::InstalaTraducaoQt();
    // 2. The session object, its spare connection closed.
    session_ = std::make_unique<TGlobal_Library>();
    SetGlobal_Library(session_.get());
    framework::SetMainConnection(&session_->DBXConnection);
    // 3. The lookup dialogs every screen reuses, hidden until a lookup opens them.
    pesquisa7_ = std::make_unique<framework::TF_PesquisaGlobal7>(&session_->DBXConnection);
    pesquisaXE_ = std::make_unique<framework::TF_PesquisaGlobalXE>(&session_->DBXConnection);
    parametros::DefinePesquisaModulo(pesquisaXE_.get());
    // 4. Dates as the ERP's users read them.
    db::formatSettings().shortDateFormat = "dd/mm/yyyy";
    state_ = State::Loaded;
}

void Module::DBSyncXE(const char* settings) {
    ensureLoaded();
    // Qt needs no hidden application window: top-level screens have the application as
    // their owner once QApplication exists, which ensureLoaded guarantees.
    const SettingsText text(settings ? settings : "");
    db::Connection& connection = session_->DBXConnection;
    if (connection.Connected()) connection.Close();  // new settings take effect on reopen

    std::string password = text.Value("PASSWORD");
    session_->UseServer(text.Value("SERVER NAME"));
    connection.SetUserName(text.Value("USER NAME"));
    connection.SetPassword(password);
    connection.SetParam("DEFAULT COMPANY", text.Value("DEFAULT COMPANY"));
    try {
        connection.Open();
    } catch (const std::exception& e) {
        const std::string message(e.what());
        if (password.empty() || message.find(password) == std::string::npos) {
            wipe(password);
            throw;
        }
        const std::string cleaned = withoutSecret(message, password);
        wipe(password);
        throw db::DatabaseError(cleaned);
    }
    wipe(password);
}

void Module::SetEmpresa(double company) {
    ensureLoaded();
    session_->SetEmpresa(company);
}

void Module::Ex_F_ParametrosVenda(bool modal) {
    ensureLoaded();
    QWidget* screen = criaTelaParametrosVenda();
    screens_.emplace_back(screen);
    lastScreen_ = screen;

    // A failure here leaves the screen created and unshown until LibExit.
    const db::DateTime servidor = clocks_.servidor();
    const db::DateTime local = clocks_.local();

    if (!modal) {
        // No clock check on this path: the screen opens whatever the clocks say.
        screen->show();
        return;
    }

    std::erase_if(screens_, [screen](const QPointer<QWidget>& s) { return s == screen; });
    const std::unique_ptr<QWidget> owned(screen);
    if (relogiosDivergem(servidor, local)) {
        framework::MensagemAviso(QString::fromUtf8(kRelogioDivergente));
    } else {
        showModally(*screen);
    }
}

void Module::CapturaTelas(const std::string& folder) {
    ensureLoaded();
    if (folder.empty()) throw ModuleError("Informe a pasta das capturas de tela.");
    parametros::renderScreenshots(folder);
}

void Module::LibExit() {
    if (state_ == State::NotLoaded) {
        state_ = State::Finished;
        return;
    }
    ensureLoaded();  // a second LibExit fails like any other export
    release();
    state_ = State::Finished;
}

void Module::release() noexcept {
    // Screens first: their queries run on the session's connection.
    for (auto& screen : screens_) delete screen.data();
    screens_.clear();
    parametros::DefinePesquisaModulo(nullptr);
    pesquisaXE_.reset();
    pesquisa7_.reset();
    framework::SetMainConnection(nullptr);
    SetGlobal_Library(nullptr);
    session_.reset();
    // Uninstalled before the library can be unloaded: the host's application outlives it.
    qtTranslation_.reset();
    if (ownApplication_) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ownApplication_.reset();
    }
}

Module& theModule() {
    // Never destroyed: at process exit the host's QApplication may already be gone, and
    // LibExit is the module's real end.
    static Module* module = new Module();
    return *module;
}

}  // namespace korva::module
