#pragma once

// Framework tests run real widgets on the offscreen platform over a copy of the demo
// database (demo_teste.h: embedded or on the run's PostgreSQL cluster), connected as a session of
// the module would be (role, formats, company).

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/connection.h"
#include "demo_teste.h"

namespace korva::framework::testing {

class DemoSession : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Opens `connection` as `user`, with the role, the formats and company 1 set.
    void logOn(db::Connection& connection, const std::string& user);
    // A table the tests write to, with a few rows: ID, NOME, DESCRICAO, TEXTO, ATIVO.
    static constexpr const char* kTabela = "KORVA.MODELO_DOCUMENTO";
    void addRow(int id, const std::string& nome, const std::string& descricao);
    int countRows(const std::string& where = "1=1");

    std::filesystem::path folder_;
    std::unique_ptr<testsupport::DemoTeste> demo_;
    std::string previousSettings_;
    bool hadSettings_ = false;
    std::map<std::string, std::string> passwords_;
    db::Connection connection_;
};

// What a message box showed.
struct BoxSeen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QStringList buttonTexts;  // the captions, sorted
};

// Answers every message box that becomes the active modal window with the next answer of the
// list (the last one repeats), recording what each box showed.
class BoxResponder {
  public:
    explicit BoxResponder(std::vector<QMessageBox::StandardButton> answers);
    ~BoxResponder();
    const std::vector<BoxSeen>& seen() const { return seen_; }

  private:
    std::vector<QMessageBox::StandardButton> answers_;
    std::vector<BoxSeen> seen_;
    QTimer timer_;
};

// Runs `step` once `window` is the active modal window (as when a form is shown by exec).
void whenModal(QWidget* window, std::function<void()> step);

// Makes a non-modal window visible and active so that focus and keys reach it.
void showActive(QWidget& window);

}  // namespace korva::framework::testing
