#include "framework/controls/db_edit.h"

#include "db/field.h"

namespace korva::framework {

namespace {

constexpr int kSemLimite = 32767;  // QLineEdit's own default

}  // namespace

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), DataAwareControl(this) {
    connect(this, &QLineEdit::textEdited, this, [this] { modified_ = true; });
}

void DBEdit::SetEditMask(const QString& mask) {
    mask_ = ConverteMascara(mask);
    setInputMask(mask_.inputMask);
}

QString DBEdit::valueText() const {
    if (mask_.inputMask.isEmpty()) return text();
    // Only literals left means the user cleared the field.
    const QString shown = displayText();
    const QString picture = mask_.inputMask.section(u';', 0, 0);
    const QString blankSection = mask_.inputMask.section(u';', 1, 1);
    const QChar blank = blankSection.isEmpty() ? QChar(u' ') : blankSection[0];
    QString value;
    bool anyInput = false;
    int pos = 0;
    for (int i = 0; i < picture.size() && pos < shown.size(); ++i) {
        const QChar p = picture[i];
        if (p == u'>' || p == u'<' || p == u'!') continue;
        if (p == u'\\') {
            ++i;
            if (mask_.keepLiterals) value += shown[pos];
        } else if (QStringLiteral("AaNnXx90Dd#HhBb").contains(p)) {
            if (shown[pos] != blank) {
                anyInput = true;
                value += shown[pos];
            } else {
                value += u' ';
            }
        } else if (mask_.keepLiterals) {
            value += shown[pos];
        }
        ++pos;
    }
    return anyInput ? value.trimmed() : QString();
}

void DBEdit::UpdateRecord() {
    if (!modified_) return;
    link_.WriteText(valueText().toStdString());
    modified_ = false;
}

void DBEdit::DataChanged() {
    db::Field* field = link_.Field();
    // A text column takes no more characters than it holds (VARCHAR2(n)); a masked edit
    // keeps the length of its mask.
    if (mask_.inputMask.isEmpty()) {
        const bool limited =
            field && field->DataType() == db::DataType::String && field->Precision() > 0;
        setMaxLength(limited ? field->Precision() : kSemLimite);
    }
    setText(field ? QString::fromStdString(field->AsString()) : QString());
    // A value shown, not being typed, reads from its beginning when it is longer than the edit.
    if (!hasFocus()) setCursorPosition(0);
    modified_ = false;
}

void DBEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    HandleFocusOut(event->reason());
}

}  // namespace korva::framework
