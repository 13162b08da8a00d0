/*
 * Both helpers poll QApplication::activeModalWidget every 10 ms on their own QTimer, so they still
 * get a turn while the event loop of an exec call runs. WhenModal runs its step once on the first
 * visible widget that matches, then stops. BoxAnswers keeps running and answers every visible
 * message box it finds.
 */
#include "modal_helpers.h"

#include <QAbstractButton>

namespace korva::parametros::testing {

WhenModal::WhenModal(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> step) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this, matches, step] {
        QWidget* modal = QApplication::activeModalWidget();
        if (ran_ || !modal || !modal->isVisible() || !matches(modal)) return;
        ran_ = true;
        timer_.stop();
        step(modal);
    });
    timer_.start();
}

WhenModal::~WhenModal() {
    timer_.stop();
}

BoxAnswers::BoxAnswers(std::vector<QMessageBox::StandardButton> answers)
    : answers_(std::move(answers)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        texts_.push_back(box->text());
        // The index stops at the last answer: with answers {Yes, No}, the first three boxes get
        // Yes, No and No.
        const std::size_t i = std::min(texts_.size() - 1, answers_.size() - 1);
        if (QAbstractButton* button = box->button(answers_[i])) {
            button->click();
        } else {
            box->reject();
        }
    });
    timer_.start();
}

}  // namespace korva::parametros::testing
