/*
 * Shows modal warning and error boxes, each with one OK button and parented to the active window,
 * for the module's shared routines.
 */
#include "module/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace korva::module {
namespace {

QString qs(std::string_view text) {
    // Passes the view's length explicitly, since a string_view need not be null-terminated.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void show(QMessageBox::Icon icon, std::string_view title, std::string_view text) {
    QMessageBox box(icon, qs(title), qs(text), QMessageBox::Ok, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

}  // namespace

void mostraAvisoAtencao(std::string_view text) {
    show(QMessageBox::Warning, "Atenção", text);
}

void mostraErroAtencao(std::string_view text) {
    show(QMessageBox::Critical, "Atenção", text);
}

void mostraAviso(std::string_view title, std::string_view text) {
    show(QMessageBox::Warning, title, text);
}

}  // namespace korva::module
