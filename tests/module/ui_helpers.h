#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

// Answers the next modal window from inside its event loop: polls until a modal widget is
// active, hands it to the answer (which must close it), then stops. Gives up, closing every
// modal window, when none shows after many polls, so that a fault cannot hang the run.
class ModalAnswerer : public QObject {
  public:
    explicit ModalAnswerer(std::function<void(QWidget&)> answer) : answer_(std::move(answer)) {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }
    bool Answered() const { return answered_; }

  private:
    void poll() {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer_.stop();
            answered_ = true;
            answer_(*modal);
            return;
        }
        if (++polls_ > 2000) {
            timer_.stop();
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->isModal()) w->close();
            }
        }
    }

    std::function<void(QWidget&)> answer_;
    QTimer timer_;
    bool answered_ = false;
    int polls_ = 0;
};

// What a message box showed.
struct BoxSeen {
    bool isBox = false;
    std::string title;
    std::string text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

inline BoxSeen readAndAccept(QWidget& modal) {
    BoxSeen seen;
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
        seen.isBox = true;
        seen.title = box->windowTitle().toStdString();
        seen.text = box->text().toStdString();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            ok->click();
        } else {
            box->close();
        }
    } else {
        modal.close();
    }
    return seen;
}

inline QWidget* findTopLevel(const char* objectName) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(objectName)) return w;
    }
    return nullptr;
}
