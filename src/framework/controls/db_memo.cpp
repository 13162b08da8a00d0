/*
 * A QPlainTextEdit bound to a field's text. Edits made by the user set modified_ and are cut down
 * to maxLength_. Loading under loading_ skips both steps. UpdateRecord writes the whole text only
 * when it was modified.
 */
#include "framework/controls/db_memo.h"

#include <QTextCursor>
#include <algorithm>

#include "db/field.h"

namespace korva::framework {

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), DataAwareControl(this) {
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (loading_) return;
        modified_ = true;
        // Removing the excess fires textChanged again, but the size then equals the limit, so the
        // cut runs only once per edit.
        if (maxLength_ > 0 && toPlainText().size() > maxLength_) cortaExcesso();
    });
}

void DBMemo::cortaExcesso() {
    QTextCursor cursor = textCursor();
    // Keeps the first maxLength_ characters and puts the caret back no further than the limit. For
    // example, with a limit of 10 and the caret at 12, characters 10 and 11 go and the caret moves
    // to 10.
    const int posicao = std::min(cursor.position(), maxLength_);
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, maxLength_);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.setPosition(posicao);
    setTextCursor(cursor);
}

void DBMemo::UpdateRecord() {
    if (!modified_) return;
    link_.WriteText(toPlainText().toStdString());
    modified_ = false;
}

void DBMemo::DataChanged() {
    db::Field* field = link_.Field();
    loading_ = true;
    // A missing field shows empty text.
    setPlainText(field ? QString::fromStdString(field->AsString()) : QString());
    loading_ = false;
    modified_ = false;
}

void DBMemo::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    HandleFocusOut(event->reason());
}

}  // namespace korva::framework
