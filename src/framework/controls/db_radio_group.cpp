/*
 * A group box of radio buttons held in an exclusive QButtonGroup, with values_ parallel to the
 * buttons. A click writes the clicked button's value through the link. DataChanged checks the
 * button whose value matches the field. Each button is watched by this group's event filter, and
 * HandleFocusOut runs only when the focus leaves the group.
 */
#include "framework/controls/db_radio_group.h"

#include <QApplication>
#include <QRadioButton>
#include <QVBoxLayout>

#include "db/field.h"
#include "framework/handler_guard.h"

namespace korva::framework {

DBRadioGroup::DBRadioGroup(const QString& title, QWidget* parent)
    : QGroupBox(title, parent), DataAwareControl(this) {
    new QVBoxLayout(this);
    group_.setExclusive(true);
    connect(&group_, &QButtonGroup::idClicked, this, [this](int id) {
        if (!loading_) userClicked(id);
    });
}

QRadioButton* DBRadioGroup::AddItem(const QString& caption, db::Value value) {
    auto* button = new QRadioButton(caption, this);
    layout()->addWidget(button);
    // The id is taken before push_back, so each button's id equals its index in values_, which
    // Button and ItemIndex rely on.
    group_.addButton(button, Count());
    values_.push_back(std::move(value));
    button->installEventFilter(this);
    // The new item may be the one that matches the field's current value.
    DataChanged();
    return button;
}

QRadioButton* DBRadioGroup::Button(int index) const {
    return qobject_cast<QRadioButton*>(group_.button(index));
}

int DBRadioGroup::ItemIndex() const {
    return group_.checkedId();
}

void DBRadioGroup::userClicked(int index) {
    const bool written =
        RunHandler([&] { link_.Write(values_.at(static_cast<std::size_t>(index))); });
    // When the write does not complete, the checked button goes back to the field's value.
    if (!written) DataChanged();
}

void DBRadioGroup::DataChanged() {
    db::Field* field = link_.Field();
    int index = -1;
    if (field && !field->IsNull()) {
        for (int i = 0; i < Count(); ++i) {
            const db::Value& v = values_[static_cast<std::size_t>(i)];
            // Text values are compared with the field's string form; all other values are compared
            // as variants. The first match wins.
            if (v.isText() ? field->AsString() == v.toText() : field->AsVariant() == v) {
                index = i;
                break;
            }
        }
    }
    loading_ = true;
    // An exclusive group cannot show "none" otherwise.
    group_.setExclusive(false);
    for (int i = 0; i < Count(); ++i) Button(i)->setChecked(i == index);
    group_.setExclusive(true);
    loading_ = false;
}

bool DBRadioGroup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // Moving between the group's own buttons is not leaving it.
        QWidget* next = QApplication::focusWidget();
        // No focus widget at all also counts as leaving the group.
        if (!next || !isAncestorOf(next)) {
            HandleFocusOut(static_cast<QFocusEvent*>(event)->reason());
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

}  // namespace korva::framework
