// Opening the list screen: the clock check of the modal path and the non-modal path. The
// clocks are injected; the list screen reads its companies from a demo database.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>

#include "demo_install.h"
#include "framework/lookup/pesquisa_global.h"
#include "module/global_library.h"
#include "plugin/module_instance.h"
#include "ui_helpers.h"

using korva::db::DateTime;
using korva::module::Module;

namespace {

// The workstation clock for every test. The server times below are chosen relative to 10:00:00 on
// this day.
const DateTime kLocal = DateTime::fromParts(2024, 1, 29, 10, 0, 0);

// Replaces both clocks the module reads when opening the screen. The server time is captured by
// value, so the lambda stays valid after this returns.
void setClocks(Module& module, DateTime server) {
    module.Relogios().servidor = [server] { return server; };
    module.Relogios().local = [] { return kLocal; };
}

// One demo installation for the whole suite: the screen lists its companies when shown.
class ScreenOpening : public ::testing::Test {
  protected:
    // One DemoInstall is created before the first test and deleted after the last, so the demo
    // database is built once. Each test still builds and releases its own Module.
    static void SetUpTestSuite() { install_ = new DemoInstall(); }
    static void TearDownTestSuite() {
        delete install_;
        install_ = nullptr;
    }
    // Connects with the install's default company "1".
    static void connect(Module& module) { module.DBSyncXE(install_->Settings().c_str()); }

    static DemoInstall* install_;
};

DemoInstall* ScreenOpening::install_ = nullptr;

TEST_F(ScreenOpening, ModalWithServerThreeHoursAheadShowsTheScreenAndDestroysItAfter) {
    Module module;
    connect(module);
    // 13:00:00 against the local 10:00:00 is exactly three hours ahead, which is still accepted,
    // so the screen opens modally.
    setClocks(module, DateTime::fromParts(2024, 1, 29, 13, 0, 0));
    std::string shown;
    std::string caption;
    // Records the modal's name and caption, then closes it so the modal run ends and the call
    // returns.
    ModalAnswerer answer([&](QWidget& modal) {
        shown = modal.objectName().toStdString();
        caption = modal.windowTitle().toStdString();
        modal.close();
    });
    module.Ex_F_ParametrosVenda(true);

    EXPECT_TRUE(answer.Answered());
    EXPECT_EQ(shown, "TF_ParametrosVenda");
    EXPECT_EQ(caption, "Parâmetros Módulo de Vendas");
    // After a modal run the screen is destroyed and the module keeps no pointer to it.
    EXPECT_EQ(module.F_ParametrosVenda(), nullptr);
    EXPECT_EQ(findTopLevel("TF_ParametrosVenda"), nullptr);
    module.LibExit();
}

TEST_F(ScreenOpening, ModalWithServerThreeHoursAndOneSecondAheadWarnsAndShowsNothing) {
    Module module;
    connect(module);
    // One second past three hours is refused: a warning box appears instead of the screen.
    setClocks(module, DateTime::fromParts(2024, 1, 29, 13, 0, 1));
    BoxSeen seen;
    bool screenVisible = true;
    ModalAnswerer answer([&](QWidget& modal) {
        // Read while the warning is up: the screen must not be shown behind it.
        QWidget* screen = findTopLevel("TF_ParametrosVenda");
        screenVisible = screen && screen->isVisible();
        seen = readAndAccept(modal);
    });
    module.Ex_F_ParametrosVenda(true);

    ASSERT_TRUE(seen.isBox);
    EXPECT_EQ(seen.text, "Data/hora do servidor é muito diferente do computador local.");
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_FALSE(screenVisible);
    EXPECT_EQ(findTopLevel("TF_ParametrosVenda"), nullptr);
    module.LibExit();
}

TEST_F(ScreenOpening, ModalWithServerBehindBeyondThreeHoursWarnsToo) {
    Module module;
    connect(module);
    // 06:59:59 is three hours and one second behind 10:00:00, so the limit applies in both
    // directions.
    setClocks(module, DateTime::fromParts(2024, 1, 29, 6, 59, 59));
    BoxSeen seen;
    ModalAnswerer answer([&](QWidget& modal) { seen = readAndAccept(modal); });
    module.Ex_F_ParametrosVenda(true);
    EXPECT_TRUE(seen.isBox);
    module.LibExit();
}

TEST_F(ScreenOpening, NonModalWithClocksADayApartShowsTheScreenAtOnceWithoutWarning) {
    Module module;
    connect(module);
    // Clocks a whole day apart: the non-modal path does no clock check.
    setClocks(module, DateTime::fromParts(2024, 1, 30, 10, 0, 0));
    module.Ex_F_ParametrosVenda(false);

    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QWidget* screen = module.F_ParametrosVenda();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->objectName(), "TF_ParametrosVenda");
    EXPECT_EQ(screen->windowTitle().toStdString(), "Parâmetros Módulo de Vendas");

    // Closing only hides it; a further call opens another one; LibExit releases both.
    screen->close();
    // close only hides the screen, and the module still holds the same one.
    EXPECT_EQ(module.F_ParametrosVenda(), screen);
    module.Ex_F_ParametrosVenda(false);
    EXPECT_NE(module.F_ParametrosVenda(), screen);
    // Each non-modal call creates its own screen, and TelasAbertas keeps both until LibExit.
    EXPECT_EQ(module.TelasAbertas().size(), 2u);
    module.LibExit();
    EXPECT_EQ(findTopLevel("TF_ParametrosVenda"), nullptr);
}

TEST_F(ScreenOpening, AFailingServerClockFailsTheCallBeforeAnythingIsShown) {
    Module module;
    // No DBSyncXE here. The server clock throws, and the exception leaves Ex_F_ParametrosVenda.
    // The screen already exists but was never shown, so it is created before the clocks are read.
    module.Relogios().servidor = []() -> DateTime { throw std::runtime_error("ORA-03113"); };
    EXPECT_THROW(module.Ex_F_ParametrosVenda(true), std::runtime_error);
    ASSERT_NE(module.F_ParametrosVenda(), nullptr);
    EXPECT_FALSE(module.F_ParametrosVenda()->isVisible());
    module.LibExit();
    EXPECT_EQ(findTopLevel("TF_ParametrosVenda"), nullptr);
}

TEST(ModuleLifecycle, LoadCreatesTheHiddenLookupDialogsAndLibExitReleasesEverything) {
    Module module;
    // The first export call loads the module, creating the session and the hidden lookup dialogs,
    // then fails because the connection is still closed.
    EXPECT_ANY_THROW(module.SetEmpresa(1));  // loads the module; the connection is closed
    ASSERT_NE(module.Sessao(), nullptr);
    ASSERT_NE(module.F_PesquisaGlobalXE(), nullptr);
    ASSERT_NE(module.F_PesquisaGlobal7(), nullptr);
    EXPECT_FALSE(module.F_PesquisaGlobalXE()->isVisible());
    EXPECT_FALSE(module.Sessao()->SQLconectionThreads.Connected());
    EXPECT_FALSE(module.Sessao()->DBXConnection.Connected());
    EXPECT_EQ(module.Sessao()->DBXConnection.ConnectionName(), "OracleConnection");
    // Qt's own texts (the message boxes' buttons) in Portuguese, on the host's application.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Sim"));

    // LibExit also removes the Portuguese translation, so the same text is back in English. The
    // session and dialogs are released too.
    module.LibExit();
    // Uninstalled before the library may be unloaded.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
    EXPECT_EQ(module.Sessao(), nullptr);
    EXPECT_EQ(module.F_PesquisaGlobalXE(), nullptr);
    EXPECT_NE(QApplication::instance(), nullptr);  // the host's stays
}

// After LibExit every export throws runtime_error, a second LibExit included.
TEST(ModuleLifecycle, AfterLibExitEveryExportFails) {
    Module module;
    module.LibExit();
    EXPECT_THROW(module.DBSyncXE("USER NAME=ADMIN"), std::runtime_error);
    EXPECT_THROW(module.SetEmpresa(1), std::runtime_error);
    EXPECT_THROW(module.Ex_F_ParametrosVenda(false), std::runtime_error);
    EXPECT_THROW(module.LibExit(), std::runtime_error);
}

TEST(ModuleLifecycle, SetEmpresaBeforeDBSyncXEFailsOnTheClosedConnection) {
    Module module;
    EXPECT_ANY_THROW(module.SetEmpresa(1));
    module.LibExit();
}

}  // namespace
