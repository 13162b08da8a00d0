/*
 * Binds a QTimeEdit to a number field that stores a time as a fraction of a day. DataChanged loads
 * the value under loading_, so the resulting timeChanged does not count as a user change. Only a
 * change made by the user sets modified_, and UpdateRecord writes only in that case, when
 * HandleFocusOut calls it.
 */
#include "framework/controls/db_hora_edit.h"

#include <cmath>

#include "db/field.h"

namespace korva::framework {

DBHoraEdit::DBHoraEdit(QWidget* parent) : QTimeEdit(parent), DataAwareControl(this) {
    setDisplayFormat(QStringLiteral("HH:mm"));
    connect(this, &QTimeEdit::timeChanged, this, [this] {
        if (!loading_) modified_ = true;
    });
}

double DBHoraEdit::FracaoDia(const QTime& hora) {
    // For example, 08:30 gives 8/24 + 30/1440, about 0.354167. Seconds are dropped.
    return hora.hour() / 24.0 + hora.minute() / 1440.0;
}

QTime DBHoraEdit::HoraDaFracao(double fracao) {
    // Rounded to the minute: the stored fraction of a typed minute is not exact.
    const int minutos = static_cast<int>(std::lround(fracao * 1440.0)) % 1440;
    return QTime(minutos / 60, minutos % 60);
}

void DBHoraEdit::UpdateRecord() {
    if (!modified_) return;
    link_.Write(db::Value(FracaoDia(time())));
    modified_ = false;
}

void DBHoraEdit::DataChanged() {
    db::Field* field = link_.Field();
    loading_ = true;
    // The 00:00 shown for a null field leaves modified_ false, so the field stays null.
    setTime(field && !field->IsNull() ? HoraDaFracao(field->AsFloat()) : QTime(0, 0));
    loading_ = false;
    modified_ = false;
}

void DBHoraEdit::focusOutEvent(QFocusEvent* event) {
    QTimeEdit::focusOutEvent(event);
    HandleFocusOut(event->reason());
}

}  // namespace korva::framework
