// Oracle's date built-ins and the conversions between dates, numbers and texts.

#include <cmath>

#include "db/dialect/nls_parameters.h"
#include "db/dialect/oracle_date_format.h"
#include "db/dialect/oracle_decimal.h"
#include "db/dialect/oracle_function_groups.h"
#include "db/dialect/oracle_number_format.h"
#include "db/dialect/oracle_text.h"

namespace korva::db::dialect {

namespace {

using namespace values;

// Used by TO_CHAR when formatOracleDate returns nullopt for an element of the format model that it
// does not know.
void invalidDateFormat(sqlite3_context* ctx) {
    error(ctx, "ORA-01821: formato de data não reconhecido");
}

// A DATE argument: a stored date, or a text in the session's date format.
bool dateArgument(sqlite3_context* ctx, sqlite3_value* v, DateTime& out) {
    // A value that dateOf already takes for a date is used as it is; any other value must be a
    // text, and anything else is refused as inconsistent types, reported as DATE expected and
    // NUMBER found.
    if (const auto date = dateOf(v)) {
        out = *date;
        return true;
    }
    if (sqlite3_value_type(v) != SQLITE_TEXT) {
        inconsistentTypes(ctx, "DATE", "NUMBER");
        return false;
    }
    // Only the session format is tried, so '31/12/2024' reads as midnight of that day; on failure,
    // the parser's ORA message is passed on unchanged.
    const DateParse parsed = parseOracleDateChecked(rawText(v), kSessionDateFormat);
    if (!parsed.value) {
        error(ctx, parsed.error);
        return false;
    }
    out = *parsed.value;
    return true;
}

// Truncates toward zero: 2.9 gives 2 and -2.9 gives -2. A value numberOf cannot read is an invalid
// number.
bool integerArgument(sqlite3_context* ctx, sqlite3_value* v, long long& out) {
    const auto n = numberOf(v);
    if (!n) {
        invalidNumber(ctx);
        return false;
    }
    out = static_cast<long long>(std::trunc(*n));
    return true;
}

// Unpacks a DateTime once through DateTime::parts, so each function below can test and rebuild its
// fields without calling it again.
struct Parts {
    int y, mo, d, h, mi, s, ms;
    explicit Parts(const DateTime& t) { t.parts(y, mo, d, h, mi, s, ms); }
};

// The first day of the unit the date is in; nullopt for an unknown unit.
std::optional<DateTime> unitStart(const DateTime& date, const std::string& unit) {
    const Parts p(date);
    const DateTime day = date.dateOnly();
    auto is = [&](std::initializer_list<const char*> names) {
        for (const char* n : names) {
            if (unit == n) return true;
        }
        return false;
    };
    // Centuries begin in years ending in 01: 2024 gives (2023 / 100) × 100 + 1 = 2001, and 2000
    // gives 1901.
    if (is({"CC", "SCC"})) return DateTime::fromParts((p.y - 1) / 100 * 100 + 1, 1, 1);
    if (is({"SYYYY", "YYYY", "YEAR", "SYEAR", "YYY", "YY", "Y"}))
        return DateTime::fromParts(p.y, 1, 1);
    // Starts on the Monday of the week holding January 4 of the ISO year that isoWeek reports, not
    // the calendar year; (weekday + 6) % 7 turns Sunday = 0 into days since Monday. For 2024-12-30
    // the ISO year is 2025: January 4, 2025 is a Saturday (6), (6 + 6) % 7 = 5, and 5 days back is
    // 2024-12-30.
    if (is({"IYYY", "IYY", "IY", "I"})) {
        int week, year;
        isoWeek(date, week, year);
        const DateTime jan4 = DateTime::fromParts(year, 1, 4);
        return DateTime{jan4.serial - (weekday(jan4) + 6) % 7};
    }
    // For August, (8 - 1) / 3 × 3 + 1 = 7, so the quarter starts on July 1.
    if (is({"Q"})) return DateTime::fromParts(p.y, (p.mo - 1) / 3 * 3 + 1, 1);
    if (is({"MONTH", "MON", "MM", "RM"})) return DateTime::fromParts(p.y, p.mo, 1);
    // WW weeks run from January 1 on whatever weekday it falls: January 10 is 9 days after it, 9
    // mod 7 = 2, so its week starts on January 8.
    if (is({"WW"})) {
        const DateTime jan1 = DateTime::fromParts(p.y, 1, 1);
        return DateTime{day.serial - std::fmod(day.serial - jan1.serial, 7.0)};
    }
    if (is({"IW"})) return DateTime{day.serial - (weekday(day) + 6) % 7};
    // W weeks start on the 1st, 8th, 15th, 22nd and 29th: the 10th goes back (10 - 1) % 7 = 2
    // days, to the 8th.
    if (is({"W"})) return DateTime{day.serial - (p.d - 1) % 7};
    if (is({"DDD", "DD", "J"})) return day;
    if (is({"DAY", "DY", "D"})) return DateTime{day.serial - weekday(day)};
    // Rebuilt from the larger fields only, so the fields below the unit are dropped.
    if (is({"HH", "HH12", "HH24"})) return DateTime::fromParts(p.y, p.mo, p.d, p.h);
    if (is({"MI"})) return DateTime::fromParts(p.y, p.mo, p.d, p.h, p.mi);
    return std::nullopt;
}

// The start of the next unit after start.
DateTime nextUnit(const DateTime& start, const std::string& unit) {
    const Parts p(start);
    if (unit == "CC" || unit == "SCC") return DateTime::fromParts(p.y + 100, 1, 1);
    // (mo + 2) % 12 + 1 moves three months ahead: October gives 1, with the year raised because 10
    // + 3 > 12, and July gives 10.
    if (unit == "Q") return DateTime::fromParts(p.y + (p.mo + 3 > 12), (p.mo + 2) % 12 + 1, 1);
    if (unit == "MONTH" || unit == "MON" || unit == "MM" || unit == "RM")
        return DateTime::fromParts(p.y + (p.mo == 12), p.mo % 12 + 1, 1);
    if (unit.find('Y') != std::string::npos || unit == "I")
        return unitStart(DateTime::fromParts(p.y + 1, 7, 1), unit).value_or(start);
    if (unit == "WW" || unit == "IW" || unit == "W" || unit == "DAY" || unit == "DY" || unit == "D")
        return DateTime{start.serial + 7};
    // Serials count days, so an hour is 1/24 of one and a minute 1/1440.
    if (unit == "HH" || unit == "HH12" || unit == "HH24") return DateTime{start.serial + 1.0 / 24};
    if (unit == "MI") return DateTime{start.serial + 1.0 / 1440};
    return DateTime{start.serial + 1};
}

// ROUND goes to the next unit from its middle: the year from July, the month from the 16th,
// the quarter from the 16th of its second month, the day from noon.
bool roundsUp(const DateTime& date, const DateTime& start, const std::string& unit) {
    const Parts p(date);
    // The second half of a century begins in years ending in 51: 2051 gives 50 and rounds up,
    // while 2050 gives 49 and stays.
    if (unit == "CC" || unit == "SCC") return (p.y - 1) % 100 >= 50;
    // (mo - 1) % 3 is the month's place in its quarter: the third month always rounds up, the
    // second from its 16th, so May 16 goes to July 1.
    if (unit == "Q") return (p.mo - 1) % 3 > 1 || ((p.mo - 1) % 3 == 1 && p.d >= 16);
    if (unit == "MONTH" || unit == "MON" || unit == "MM" || unit == "RM") return p.d >= 16;
    if (unit.find('Y') != std::string::npos || unit == "I") return p.mo >= 7;
    // The remaining units compare the time elapsed since the start with half the unit's length;
    // the 1e-9 lets an exact half, such as noon for DD or 30 minutes for HH, round up despite
    // floating error in the serial.
    const DateTime next = nextUnit(start, unit);
    return date.serial - start.serial >= (next.serial - start.serial) / 2 - 1e-9;
}

void dateRoundOrTrunc(sqlite3_context* ctx, int argc, Args argv, bool round) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    DateTime date;
    if (!dateArgument(ctx, argv[0], date)) return;
    // Without a second argument the unit is DD; oracleUpper lets 'mm' stand for MM.
    const std::string unit = argc > 1 ? oracleUpper(textOf(argv[1])) : "DD";
    const auto start = unitStart(date, unit);
    if (!start) return error(ctx, "ORA-01898: precisão especificada em excesso");
    // The next start goes back through unitStart to realign it: for W, the week of January 29 plus
    // 7 days is February 5, which realigns to February 1.
    if (round && roundsUp(date, *start, unit))
        return resultDate(ctx, *unitStart(nextUnit(*start, unit), unit));
    resultDate(ctx, *start);
}

void sysdate(sqlite3_context* ctx, int, Args) {
    resultDate(ctx, DateTime::now());
}

// The number is added as days, fractions included, so 0.5 adds twelve hours.
void dateAdd(sqlite3_context* ctx, int argc, Args argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    DateTime date;
    if (!dateArgument(ctx, argv[0], date)) return;
    const auto days = numberOf(argv[1]);
    if (!days) return invalidNumber(ctx);
    resultDate(ctx, DateTime{date.serial + *days});
}

void dateDiff(sqlite3_context* ctx, int argc, Args argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    DateTime a, b;
    if (!dateArgument(ctx, argv[0], a) || !dateArgument(ctx, argv[1], b)) return;
    // Days between the dates, rounded to whole seconds at 86400 a day, so no floating remainder is
    // left: 36 hours gives 1.5.
    resultNumber(ctx, std::round((a.serial - b.serial) * 86400.0) / 86400.0);
}

// The last day of a month stays the last day; a day the target month lacks becomes its last.
void addMonths(sqlite3_context* ctx, int argc, Args argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    DateTime date;
    long long months;
    if (!dateArgument(ctx, argv[0], date) || !integerArgument(ctx, argv[1], months)) return;
    const Parts p(date);
    // Counting months from year 0 carries any number of months into the year: 2024-11 plus 3 is
    // 24288 + 10 + 3 = 24301, which is year 2025, month 2.
    const long long total = static_cast<long long>(p.y) * 12 + (p.mo - 1) + months;
    const int y = static_cast<int>(total / 12), mo = static_cast<int>(total % 12) + 1;
    // A total below 12 gives year 0 and is refused here, before the month is used, so a negative
    // remainder never reaches fromParts.
    if (y < 1 || y > 9999)
        return error(ctx,
                     "ORA-01841: o ano (completo) deve estar entre -4713 e +9999, e não ser 0");
    const bool lastDay = p.d == daysInMonth(p.y, p.mo);
    // January 31, 2024 plus one month is February 29; January 30 becomes the 29th through
    // std::min; February 29, 2024, a last day, plus one month is March 31. Milliseconds are not
    // carried over.
    const int d = lastDay ? daysInMonth(y, mo) : std::min(p.d, daysInMonth(y, mo));
    resultDate(ctx, DateTime::fromParts(y, mo, d, p.h, p.mi, p.s));
}

void lastDay(sqlite3_context* ctx, int, Args argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    DateTime date;
    if (!dateArgument(ctx, argv[0], date)) return;
    const Parts p(date);
    resultDate(ctx, DateTime::fromParts(p.y, p.mo, daysInMonth(p.y, p.mo), p.h, p.mi, p.s));
}

// Whole months when the days of month match or both are month ends; otherwise the rest
// counts in 31sts of a month, time of day included.
void monthsBetween(sqlite3_context* ctx, int argc, Args argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    DateTime a, b;
    if (!dateArgument(ctx, argv[0], a) || !dateArgument(ctx, argv[1], b)) return;
    const Parts x(a), y(b);
    const double months = (x.y - y.y) * 12.0 + (x.mo - y.mo);
    const bool bothLast = x.d == daysInMonth(x.y, x.mo) && y.d == daysInMonth(y.y, y.mo);
    if (x.d == y.d || bothLast) return resultNumber(ctx, months);
    // The day of month plus the time as a fraction of a day: March 15 at noon against February 10
    // at midnight is 1 + (15.5 - 10) / 31 ≈ 1.177.
    const double dayA = x.d + (a.serial - a.dateOnly().serial);
    const double dayB = y.d + (b.serial - b.dateOnly().serial);
    resultNumber(ctx, months + (dayA - dayB) / 31.0);
}

void extract(sqlite3_context* ctx, int argc, Args argv) {
    if (isNull(argv[1])) return sqlite3_result_null(ctx);
    DateTime date;
    if (!dateArgument(ctx, argv[1], date)) return;
    // The unit is compared as given, without uppercasing, and it comes first; the date is the
    // second argument.
    const std::string unit = textOf(argv[0]);
    const Parts p(date);
    if (unit == "YEAR") return sqlite3_result_int(ctx, p.y);
    if (unit == "MONTH") return sqlite3_result_int(ctx, p.mo);
    if (unit == "DAY") return sqlite3_result_int(ctx, p.d);
    (void)argc;
    error(ctx, "ORA-30076: campo de extração inválido para a origem de extração");
}

void toDate(sqlite3_context* ctx, int argc, Args argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    // A date (a bound value, a date column) converts to itself.
    if (const auto stored = dateOf(argv[0]); stored && argc == 1) return resultDate(ctx, *stored);
    if (const auto stored = storedDateOf(argv[0])) return resultDate(ctx, *stored);
    // Without a format, the session format is used, the same one TO_CHAR writes by default.
    const std::string format = argc > 1 ? textOf(argv[1]) : std::string(kSessionDateFormat);
    // A number converts to its text first: TO_DATE(20240101, 'YYYYMMDD').
    const DateParse parsed = parseOracleDateChecked(textOf(argv[0]), format);
    if (!parsed.value) return error(ctx, parsed.error);
    resultDate(ctx, *parsed.value);
}

void invalidNlsParameter(sqlite3_context* ctx, const std::string& parameter, const char* why) {
    error(ctx, "ORA-12702: parâmetro NLS inválido na função SQL: " + parameter + " (" + why + ")");
}

// An Oracle setting the conversions here do not offer.
void unofferedNlsParameter(sqlite3_context* ctx, const std::string& parameter, const char* why) {
    error(ctx, "ORA-03001: recurso não implementado: TO_CHAR com " + parameter + " (" + why + ")");
}

// TO_CHAR(value[, format[, 'NLS_parameter = value']]): a date takes NLS_DATE_LANGUAGE (its
// month and day names), a number NLS_NUMERIC_CHARACTERS (what D and G write).
void toChar(sqlite3_context* ctx, int argc, Args argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    // A third argument must parse as NAME = value; it is checked before the type of the first
    // argument is known.
    const std::string nls = argc > 2 ? textOf(argv[2]) : std::string();
    const auto parameter = argc > 2 ? parseNlsParameter(nls) : std::nullopt;
    if (argc > 2 && !parameter) return invalidNlsParameter(ctx, nls, "esperado NOME = valor");
    // Only a value that storedDateOf recognizes takes the date path; everything else is returned
    // as text or formatted as a number.
    if (const auto date = storedDateOf(argv[0])) {
        DateLanguage language = DateLanguage::BrazilianPortuguese;
        if (parameter) {
            if (parameter->name != "NLS_DATE_LANGUAGE")
                return invalidNlsParameter(ctx, nls, "uma data aceita só NLS_DATE_LANGUAGE");
            const auto chosen = dateLanguageNamed(parameter->value);
            const char* offered =
                "idiomas oferecidos: BRAZILIAN PORTUGUESE, PORTUGUESE, AMERICAN, ENGLISH";
            // A language Oracle has but this code does not offer gives ORA-03001; a name Oracle
            // does not know gives ORA-12702.
            if (!chosen && isOracleLanguage(parameter->value))
                return unofferedNlsParameter(ctx, nls, offered);
            if (!chosen) return invalidNlsParameter(ctx, nls, offered);
            language = *chosen;
        }
        const auto text =
            formatOracleDate(*date, argc > 1 ? textOf(argv[1]) : kSessionDateFormat, language);
        return text ? resultText(ctx, *text) : invalidDateFormat(ctx);
    }
    // With no format, a value that is not a date comes back as its text, unchanged.
    if (argc == 1) return resultText(ctx, textOf(argv[0]));
    NumericCharacters characters;
    if (parameter) {
        // Currency parameters are recognized only to report them as not implemented.
        if (isCurrencyParameter(parameter->name))
            return unofferedNlsParameter(ctx, nls, "oferecido só NLS_NUMERIC_CHARACTERS");
        if (parameter->name != "NLS_NUMERIC_CHARACTERS")
            return invalidNlsParameter(ctx, nls, "um número aceita só NLS_NUMERIC_CHARACTERS");
        const auto chosen = numericCharactersOf(parameter->value);
        if (!chosen)
            return invalidNlsParameter(ctx, nls,
                                       "dois caracteres distintos, nem dígitos nem + - < >");
        characters = *chosen;
    }
    const auto value = numberOf(argv[0]);
    if (!value) return invalidNumber(ctx);
    const auto text = formatOracleNumber(*value, textOf(argv[1]), characters);
    return text ? resultText(ctx, *text)
                : error(ctx, "ORA-01481: modelo de formato de número inválido");
}

// ora_as_type_of(value, text): the text as the value's type, for a comparison of a column
// with a text: a number, a date read in the session's format, or the text itself.
void asTypeOf(sqlite3_context* ctx, int, Args argv) {
    // Only a null text gives null; the first argument supplies nothing but its type.
    if (isNull(argv[1])) return sqlite3_result_null(ctx);
    const int type = sqlite3_value_type(argv[0]);
    // A number column turns the text into a number, so '10' compares as 10; a text that is not a
    // number fails as an invalid number.
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        const auto n = numberOf(argv[1]);
        return n ? resultNumber(ctx, *n) : invalidNumber(ctx);
    }
    // A date column with a text not already in storage form reads that text in the session format;
    // a stored date falls to the pass-through below.
    if (storedDateOf(argv[0]) && !storedDateOf(argv[1])) {
        DateTime date;
        if (dateArgument(ctx, argv[1], date)) resultDate(ctx, date);
        return;
    }
    sqlite3_result_value(ctx, argv[1]);
}

// Each entry gives the SQL name, the fewest and most arguments, and the function; ROUND and TRUNC
// of a date are not listed here and are exported below instead.
const FunctionEntry kDateFunctions[] = {
    {"ora_sysdate", 0, 0, sysdate, false}, {"ora_date_add", 2, 2, dateAdd},
    {"ora_date_diff", 2, 2, dateDiff},     {"ora_add_months", 2, 2, addMonths},
    {"ora_last_day", 1, 1, lastDay},       {"ora_months_between", 2, 2, monthsBetween},
    {"ora_extract", 2, 2, extract},        {"ora_to_date", 1, 2, toDate},
    {"ora_to_char", 1, 3, toChar},         {"ora_as_type_of", 2, 2, asTypeOf},
};

}  // namespace

void oracleDateRound(sqlite3_context* ctx, int argc, Args argv) {
    dateRoundOrTrunc(ctx, argc, argv, true);
}

void oracleDateTrunc(sqlite3_context* ctx, int argc, Args argv) {
    dateRoundOrTrunc(ctx, argc, argv, false);
}

void registerOracleDateFunctions(sqlite3* db) {
    registerFunctions(db, kDateFunctions);
}

}  // namespace korva::db::dialect
