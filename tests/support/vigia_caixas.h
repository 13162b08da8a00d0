#pragma once

// A message box that no test answers would wait for ever and hold the whole run until the
// test runner's timeout. The watch fails the running test with the box's text and closes
// the box, so the test ends at once and says which message it did not expect.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace korva::testing {

class VigiaCaixasSemResposta {
  public:
    // A box the test answers is gone within milliseconds; this is far beyond that even on a
    // loaded machine.
    static constexpr int kEsperaMs = 15000;

    VigiaCaixasSemResposta() {
        timer_.setInterval(250);
        QObject::connect(&timer_, &QTimer::timeout, [this] { observa(); });
        timer_.start();
    }

  private:
    void observa() {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa || !caixa->isVisible()) {
            caixa_ = nullptr;
            return;
        }
        if (caixa != caixa_) {
            caixa_ = caixa;
            desde_.start();
            return;
        }
        if (desde_.elapsed() < kEsperaMs) return;
        ADD_FAILURE() << "Caixa de mensagem sem resposta: " << caixa->text().toStdString();
        caixa_ = nullptr;
        caixa->reject();
    }

    QTimer timer_;
    QPointer<QMessageBox> caixa_;
    QElapsedTimer desde_;
};

}  // namespace korva::testing
