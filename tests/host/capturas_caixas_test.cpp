// A picture run nobody watches: a message box the module opens must not wait for an answer.
// Its text goes to standard error, the box is closed, and the run fails naming it.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "temp_install.h"
#include "unanswered_boxes.h"

namespace korva::host {
namespace {

// The watcher on the application closes each message box as it opens, so these calls return
// instead of blocking.
TEST(UnansweredBoxes, ClosesEveryKindOfBoxAndKeepsItsText) {
    UnansweredBoxes boxes(QApplication::instance());
    const auto erro = QMessageBox::critical(nullptr, QStringLiteral("Erro"),
                                            QStringLiteral("ORA-00942: a tabela não existe"));
    EXPECT_NE(erro, QMessageBox::Ok);
    // A question closed unanswered is no consent.
    const auto pergunta =
        QMessageBox::question(nullptr, QStringLiteral("Atenção"), QStringLiteral("Deseja gravar?"));
    EXPECT_NE(pergunta, QMessageBox::Yes);
    QMessageBox comDetalhe(QMessageBox::Warning, QStringLiteral("Aviso"),
                           QStringLiteral("Falha ao gravar."), QMessageBox::Ok);
    comDetalhe.setInformativeText(QStringLiteral("ORA-00054"));
    comDetalhe.exec();

    // Texts are kept in the order the boxes opened, and a box's informative text follows its main
    // text after a newline.
    ASSERT_EQ(boxes.closedBoxes().size(), 3);
    EXPECT_EQ(boxes.closedBoxes()[0], QStringLiteral("ORA-00942: a tabela não existe"));
    EXPECT_EQ(boxes.closedBoxes()[1], QStringLiteral("Deseja gravar?"));
    EXPECT_EQ(boxes.closedBoxes()[2], QStringLiteral("Falha ao gravar.\nORA-00054"));
    // The summary gives the count of boxes and only the first box's text.
    EXPECT_EQ(boxes.summary(), QStringLiteral("3 caixas de mensagem abriram e foram fechadas sem "
                                              "resposta; a primeira: ORA-00942: a tabela não "
                                              "existe"));
}

TEST(UnansweredBoxes, NothingToSayWithoutBoxes) {
    UnansweredBoxes boxes(QApplication::instance());
    EXPECT_TRUE(boxes.closedBoxes().isEmpty());
    // Without a box both stay empty, so an empty summary means there is nothing to report.
    EXPECT_TRUE(boxes.summary().isEmpty());
}

#ifdef KORVA_TEST_BIN_DIR
// finished tells a run that ended by itself from one killed at the time limit.
struct ProgramRun {
    int exitCode = -1;
    bool finished = false;
    std::string out;
    std::string err;
};

ProgramRun runProgram(const std::string& program, const QStringList& arguments,
                      const std::filesystem::path& installSettings) {
    QProcess process;
    // Starts from the caller's environment, points KORVA_INSTALL_SETTINGS at the test's own path,
    // and selects the offscreen Qt platform so no display is needed.
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KORVA_INSTALL_SETTINGS"),
                       QString::fromStdString(installSettings.string()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(QString::fromStdString(program), arguments);
    ProgramRun run;
    // A healthy run takes seconds; a box waiting for an answer would never end.
    run.finished = process.waitForFinished(120000);
    // A run past 120000 ms, two minutes, is killed and waited for, so its output can still be read
    // and it does not outlive the test.
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
    }
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

// Opens the SQLite file and runs the statement. The error text is copied before it is freed and
// the handle closed, so the final assertion can still print it.
void execute(const std::string& database, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

void writeFile(const std::string& path, const std::string& text) {
    // Truncating replaces the whole file, and binary mode writes the \n line ends exactly as
    // given.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A demo made to fail in two ways: the run ends at once, with status 1 and the reason.
TEST(CaptureRun, AFailingDemoEndsTheRunWithTheReason) {
    struct Case {
        const char* name;
        // Breaks the demo (database path, settings file path).
        std::function<void(const std::string&, const std::string&)> breakDemo;
        // Each of these must appear somewhere in the host's standard error.
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"a table a page reads is gone: the page's query fails and the module shows the error",
         [](const std::string& database, const std::string&) {
             execute(database, "DROP TABLE \"KORVA_VEN.PARAMETROS_DT_ENTREGA_PED\"");
         },
         {"korva-host: caixa de mensagem \"Parâmetros Módulo de Vendas\" fechada sem resposta: "
          "ORA-00942: a tabela ou view não existe\n",
          "korva-host: KorvaCapturaTelas: "}},
        {"the settings carry a wrong password: the connection fails before any screen",
         [](const std::string& database, const std::string& settings) {
             writeFile(settings, "SERVER NAME=" + database +
                                     "\nUSER NAME=ADMIN\nPASSWORD=ERRADA\nDEFAULT COMPANY=1\n");
         },
         {"korva-host: DBSyncXE: ORA-01017: nome do usuário/senha inválido; logon negado\n"}},
    };
    const std::string bin = KORVA_TEST_BIN_DIR;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh folder, so the table dropped in the first case does not reach the
        // second.
        testsupport::TempFolder folder;
        const auto installSettings = folder.path() / "instalacao.conf";
        const std::string database = (folder.path() / "demo.db").string();
        // The host reads the settings file at the database path plus .settings, which the
        // wrong-password case overwrites.
        const std::string settings = database + ".settings";
        const ProgramRun demo = runProgram(
            bin + "/korva-sql", {QStringLiteral("--create-demo"), QString::fromStdString(database)},
            installSettings);
        // The demo must be created cleanly before it is broken, so a failure here comes from
        // korva-sql, not the host.
        ASSERT_EQ(demo.exitCode, 0) << demo.err;
        c.breakDemo(database, settings);

        const std::string pictures = (folder.path() / "capturas").string();
        const ProgramRun capture =
            runProgram(bin + "/korva-host",
                       {QStringLiteral("--capturas"), QString::fromStdString(pictures),
                        QString::fromStdString(settings)},
                       installSettings);
        // An unfinished run means the two-minute limit ran out, which here means a box waited for
        // an answer.
        ASSERT_TRUE(capture.finished) << "korva-host esperou uma resposta: " << capture.err;
        // Status 1 is the failure the run must end with.
        EXPECT_EQ(capture.exitCode, 1);
        for (const auto& message : c.messages) {
            EXPECT_NE(capture.err.find(message), std::string::npos) << capture.err;
        }
    }
}

#endif  // KORVA_TEST_BIN_DIR

}  // namespace
}  // namespace korva::host
