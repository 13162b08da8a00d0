#pragma once

// Driving modal windows from a test: the step runs once the wanted window is the active
// modal one (as when a form or a message box is shown by exec).

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace korva::parametros::testing {

// Polls for the active modal widget; runs `step` on the first one that `matches`.
class WhenModal {
  public:
    WhenModal(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> step);
    ~WhenModal();
    bool ran() const { return ran_; }

  private:
    QTimer timer_;
    bool ran_ = false;
};

// Answers every message box with the next answer (the last repeats) and keeps their texts.
class BoxAnswers {
  public:
    explicit BoxAnswers(std::vector<QMessageBox::StandardButton> answers);
    const std::vector<QString>& texts() const { return texts_; }

  private:
    std::vector<QMessageBox::StandardButton> answers_;
    std::vector<QString> texts_;
    QTimer timer_;
};

}  // namespace korva::parametros::testing
