#pragma once

// Hours of the day as the parameters keep them: a fraction of a day in a number column,
// shown and typed as "HH:MM" text.

#include <string>
#include <string_view>

namespace korva::parametros {

// "08:30" → 8/24 + 30/1440. Hours are characters 1–2, minutes 4–5; a text that does not
// yield two numbers gives 0.
double HoraParaFracaoDia(std::string_view texto);

// A fraction of a day as "HH:MM", to the nearest minute (as KORVA.CONVERTE_NUMERO_EM_HORAS
// shows it).
std::string FracaoDiaParaHora(double fracao);

// True for "HH:MM" with hours 00–23 and minutes 00–59.
bool HoraValida(std::string_view texto);

// Two times taken as different when they differ at 4 decimal places of a day (about 9
// seconds): the stored NUMBER(12,10) and a freshly computed fraction of the same minute
// must compare equal.
bool HorasDiferem(double a, double b);

// The job's repeat interval: "trunc(SYSDATE) + 1 +  " and the time in general format, with
// a decimal point whatever the number format of the session.
std::string IntervaloJob(double hora);

}  // namespace korva::parametros
