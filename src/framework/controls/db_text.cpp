/*
 * A QLabel that shows the bound field's display text on each DataChanged, and nothing when there
 * is no field.
 */
#include "framework/controls/db_text.h"

#include "db/field.h"

namespace korva::framework {

DBText::DBText(QWidget* parent) : QLabel(parent), DataAwareControl(this) {}

void DBText::DataChanged() {
    db::Field* field = link_.Field();
    setText(field ? QString::fromStdString(field->DisplayText()) : QString());
}

}  // namespace korva::framework
