#include "framework/controls/db_edit.h"

#include "db/field.h"

namespace korva::framework {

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
    setText(field ? QString::fromStdString(field->AsString()) : QString());
    modified_ = false;
}

void DBEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    HandleFocusOut(event->reason());
}

}  // namespace korva::framework
