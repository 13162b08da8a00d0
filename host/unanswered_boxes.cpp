/*
 * Installed as an event filter on the application, this class sees the events of every object.
 * When a QMessageBox is about to show, it records the box's text, prints it to stderr and
 * schedules the box's rejection. texts_ is the only shared state, and closedBoxes and summary read
 * it afterwards.
 */
#include "unanswered_boxes.h"

#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace korva::host {
namespace {

// Joins the main, informative and detailed texts with newlines, skipping whichever are empty.
QString boxText(const QMessageBox& box) {
    QString text = box.text();
    if (!box.informativeText().isEmpty()) text += QLatin1Char('\n') + box.informativeText();
    if (!box.detailedText().isEmpty()) text += QLatin1Char('\n') + box.detailedText();
    return text;
}

}  // namespace

UnansweredBoxes::UnansweredBoxes(QObject* application) : application_(application) {
    application_->installEventFilter(this);
}

// The application object must still exist when this filter is destroyed.
UnansweredBoxes::~UnansweredBoxes() {
    application_->removeEventFilter(this);
}

QString UnansweredBoxes::summary() const {
    if (texts_.isEmpty()) return {};
    QString line = texts_.size() == 1
                       ? QStringLiteral("uma caixa de mensagem abriu e foi fechada sem resposta: ")
                       : QStringLiteral(
                             "%1 caixas de mensagem abriram e foram fechadas sem "
                             "resposta; a primeira: ")
                             .arg(texts_.size());
    return line + texts_.first();
}

bool UnansweredBoxes::eventFilter(QObject* watched, QEvent* event) {
    // Always returns false, so the Show proceeds and the box really opens.
    if (event->type() != QEvent::Show) return false;
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (!box) return false;
    const QString text = boxText(*box);
    texts_.append(text);
    std::fprintf(stderr, "korva-host: caixa de mensagem \"%s\" fechada sem resposta: %s\n",
                 qUtf8Printable(box->windowTitle()), qUtf8Printable(text));
    std::fflush(stderr);
    // The 101st box ends the process with _Exit, which skips destructors and atexit handlers.
    if (texts_.size() > kMaxBoxes) {
        std::fprintf(stderr, "korva-host: mais de %d caixas de mensagem; execução abandonada\n",
                     kMaxBoxes);
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    // Closed from the box's own event loop: exec() has not started it yet while showing.
    QPointer<QMessageBox> open(box);
    // The box is the timer's context, so the call is dropped if the box is deleted first. QPointer
    // also guards the box against deletion in between. reject() closes it with a "rejected"
    // result.
    QTimer::singleShot(0, box, [open] {
        if (open) open->reject();
    });
    return false;
}

}  // namespace korva::host
