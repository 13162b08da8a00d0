#pragma once

// Oracle date format models (TO_CHAR(date, fmt), TO_DATE(text, fmt)) over the storage form
// of dates in the embedded database, "YYYY-MM-DD HH:MM:SS". Names of months and days are
// the Brazilian Portuguese ones of the ERP's sessions.

#include <optional>
#include <string>
#include <string_view>

#include "db/datetime.h"

namespace korva::db::dialect {

// The session's date format (NLS_DATE_FORMAT): TO_CHAR of a date without a format, a date
// in "||", a text compared with a date.
inline constexpr std::string_view kSessionDateFormat = "DD/MM/YYYY HH24:MI:SS";

// The storage form, or its date-only prefix; nothing else (no lenient parsing, so that
// text columns are not taken for dates).
std::optional<DateTime> parseStoredDate(std::string_view text);

// Elements: YYYY YYY YY Y RRRR RR, Q, MM MON MONTH, WW IW W, DDD DD D DY DAY, J,
// HH HH12 HH24 MI SS SSSSS, AM PM, the FM toggle, punctuation and "quoted text".
// nullopt for any other element.
std::optional<std::string> formatOracleDate(const DateTime& value, std::string_view format);
// The same with the names of another NLS_DATE_LANGUAGE.
enum class DateLanguage { BrazilianPortuguese, English };
std::optional<std::string> formatOracleDate(const DateTime& value, std::string_view format,
                                            DateLanguage language);

// TO_DATE: missing year and month are the current ones, a missing day is the first, a
// missing time midnight (also when the text ends before the format); any punctuation of the
// text matches the format's; RR picks the century nearest to the current year.
struct DateParse {
    std::optional<DateTime> value;
    std::string error;  // "ORA-nnnnn: text" when value is empty
};
DateParse parseOracleDateChecked(std::string_view text, std::string_view format);

// The same, without the reason of a failure.
std::optional<DateTime> parseOracleDate(std::string_view text, std::string_view format);

// Calendar helpers of the date functions.
int daysInMonth(int year, int month);
// ISO week of the year (1 … 53) and its year.
void isoWeek(const DateTime& value, int& week, int& year);
// 0 = Sunday … 6 = Saturday.
int weekday(const DateTime& value);

}  // namespace korva::db::dialect
