/*
 * Provides the shared test session and Qt helpers. DemoSession::SetUp builds a demo installation
 * in a fresh temporary folder, points KORVA_INSTALL_SETTINGS at it, logs connection_ on as ADMIN
 * and empties kTabela. TearDown undoes these steps, restoring the variable's earlier value or
 * removing it. BoxResponder and whenModal poll every 5 ms with QTimer, because a modal dialog
 * blocks the code that opened it. BoxResponder answers any message box that becomes the active
 * modal widget, and whenModal runs one step once a given window is modal and active.
 */
#include "fixture.h"

#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "db/installation_settings.h"
#include "db/query.h"
#include "demo_teste.h"
#include "temp_install.h"

namespace korva::framework::testing {

namespace {

std::filesystem::path makeTempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "korva-framework-XXXXXX").string();
    // mkdtemp replaces XXXXXX in place, which is why it gets the string's own buffer. The same
    // string then names the folder it created.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    return pattern;
}

}  // namespace

void DemoSession::SetUp() {
    if (const char* v = std::getenv("KORVA_INSTALL_SETTINGS")) {
        // The earlier value is kept for TearDown. hadSettings_ separates an empty value from an
        // unset variable.
        previousSettings_ = v;
        hadSettings_ = true;
    }
    folder_ = makeTempFolder();
    demo_ = std::make_unique<testsupport::DemoTeste>(folder_);
    ::setenv("KORVA_INSTALL_SETTINGS", demo_->instalacao().c_str(), 1);
    passwords_ = testsupport::readUsersFile(demo_->usuarios());
    logOn(connection_, "ADMIN");
    // The test table is emptied so each test starts with only the rows it adds.
    connection_.ExecSQL("DELETE FROM " + std::string(kTabela));
}

void DemoSession::TearDown() {
    connection_.Close();
    demo_.reset();
    if (hadSettings_) {
        ::setenv("KORVA_INSTALL_SETTINGS", previousSettings_.c_str(), 1);
    } else {
        ::unsetenv("KORVA_INSTALL_SETTINGS");
    }
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    std::filesystem::remove_all(folder_, ec);
}

void DemoSession::logOn(db::Connection& connection, const std::string& user) {
    connection.SetDriverName(testsupport::driverDoTeste());
    connection.SetDatabase(demo_->banco());
    connection.SetUserName(user);
    // at() throws std::out_of_range for a user missing from the users file.
    connection.SetPassword(passwords_.at(user));
    connection.Open();
    connection.ExecSQL("SET ROLE KORVA_USER IDENTIFIED BY " + db::readRolePassword().value());
    connection.ExecSQL("BEGIN KORVA.SET_NLS_PARAMETERS; END;");
    connection.ExecSQL("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:EMPRESA); END;", {{"EMPRESA", 1.0}});
}

void DemoSession::addRow(int id, const std::string& nome, const std::string& descricao) {
    connection_.ExecSQL("INSERT INTO " + std::string(kTabela) +
                            " (ID_MODELO_DOCUMENTO, NOME, DESCRICAO, ATIVO) "
                            "VALUES (:ID, :NOME, :DESCRICAO, 1)",
                        {{"ID", id}, {"NOME", nome}, {"DESCRICAO", descricao}});
}

int DemoSession::countRows(const std::string& where) {
    db::Query query(&connection_);
    // where is pasted unquoted into the SQL, so callers pass literal conditions such as "ATIVO =
    // 1".
    query.SetSQLText("SELECT COUNT(*) N FROM " + std::string(kTabela) + " WHERE " + where);
    query.Open();
    return static_cast<int>(query.FieldByName("N").AsInteger());
}

BoxResponder::BoxResponder(std::vector<QMessageBox::StandardButton> answers)
    : answers_(std::move(answers)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The "answered" property marks a box already handled, because the timer keeps firing
        // while the box stays open.
        if (!box || box->property("answered").toBool()) return;
        box->setProperty("answered", true);
        QStringList captions;
        for (QAbstractButton* button : box->buttons()) captions << button->text();
        // The captions are sorted so comparisons do not depend on the order of the buttons.
        captions.sort();
        seen_.push_back(
            {box->windowTitle(), box->text(), box->icon(), box->standardButtons(), captions});
        // The nth box gets the nth answer, and once the answers run out the last one repeats. For
        // example, with {Ok, No}, boxes one, two and three get Ok, No and No.
        const std::size_t i = std::min(seen_.size() - 1, answers_.size() - 1);
        if (QAbstractButton* button = box->button(answers_[i])) {
            button->click();
        } else {
            // When the queued answer is not among the box's buttons, the box is closed instead.
            box->close();
        }
    });
    timer_.start();
}

BoxResponder::~BoxResponder() {
    timer_.stop();
}

void whenModal(QWidget* window, std::function<void()> step) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, window, step] {
        // Checking activation as well as modality ensures that keystrokes sent by the step reach
        // the window.
        if (QApplication::activeModalWidget() != window || !window->isActiveWindow()) return;
        // Stopping first makes the step run only once. deleteLater frees the timer after this
        // handler returns, instead of deleting it inside its own signal.
        timer->stop();
        timer->deleteLater();
        step();
    });
    timer->start();
}

void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    // A window that never becomes active is recorded as a failure, but the test goes on.
    if (!QTest::qWaitForWindowActive(&window)) ADD_FAILURE() << "window never became active";
}

}  // namespace korva::framework::testing
