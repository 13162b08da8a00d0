#include "framework/controls/db_memo.h"

#include "db/field.h"

namespace korva::framework {

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), DataAwareControl(this) {
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!loading_) modified_ = true;
    });
}

void DBMemo::UpdateRecord() {
    if (!modified_) return;
    link_.WriteText(toPlainText().toStdString());
    modified_ = false;
}

void DBMemo::DataChanged() {
    db::Field* field = link_.Field();
    loading_ = true;
    setPlainText(field ? QString::fromStdString(field->AsString()) : QString());
    loading_ = false;
    modified_ = false;
}

void DBMemo::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    HandleFocusOut(event->reason());
}

}  // namespace korva::framework
