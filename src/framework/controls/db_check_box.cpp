/*
 * Binds a QCheckBox to a flag field through the shared data-aware link: a user click writes the
 * checked or unchecked value at once, and DataChanged sets the box from the field. The loading_
 * flag keeps DataChanged's own setChecked from being taken as a click.
 */
#include "framework/controls/db_check_box.h"

#include "db/field.h"
#include "framework/handler_guard.h"

namespace korva::framework {

DBCheckBox::DBCheckBox(QWidget* parent) : DBCheckBox(QString(), parent) {}

DBCheckBox::DBCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent), DataAwareControl(this) {
    connect(this, &QCheckBox::toggled, this, [this](bool on) {
        if (!loading_) userToggled(on);
    });
}

void DBCheckBox::SetValues(db::Value checked, db::Value unchecked) {
    checked_ = std::move(checked);
    unchecked_ = std::move(unchecked);
    // Refreshes at once, so the box reflects the new pair of values.
    DataChanged();
}

void DBCheckBox::userToggled(bool on) {
    const bool written = RunHandler([&] { link_.Write(on ? checked_ : unchecked_); });
    // On refusal the box flips back to the field's stored state instead of showing a value that
    // was never written.
    if (!written) DataChanged();  // the record refused: show what it holds
}

void DBCheckBox::DataChanged() {
    db::Field* field = link_.Field();
    loading_ = true;
    // Text flags compare as text ("S"); numeric flags by value, a null reading as off.
    bool on = false;
    if (field && !field->IsNull()) {
        on = checked_.isText() ? field->AsString() == checked_.toText()
                               : field->AsVariant() == checked_;
    }
    setChecked(on);
    loading_ = false;
}

void DBCheckBox::focusOutEvent(QFocusEvent* event) {
    QCheckBox::focusOutEvent(event);
    HandleFocusOut(event->reason());
}

}  // namespace korva::framework
