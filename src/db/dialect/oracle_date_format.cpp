/*
 * Writes and reads dates by Oracle-style format models. parseModel turns a model into a list of
 * Elements: quoted literals, single punctuation characters, and keywords matched longest-first
 * against kElements, each remembering the letter case it was written in. formatOracleDate walks
 * that list over a DateTime's parts, writing numbers and Portuguese or English names;
 * parseOracleDateChecked walks the same list over input text, filling fields whose defaults come
 * from the current date, then checks ranges and builds the DateTime. parseStoredDate reads the
 * fixed YYYY-MM-DD[ HH:MI:SS] text without a model, and the calendar helpers work from the
 * DateTime's serial day number.
 */
#include "db/dialect/oracle_date_format.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "db/dialect/oracle_text.h"
#include "db/dialect/tokenizer.h"

namespace korva::db::dialect {

namespace {

// Kinds of model element: Literal and Punctuation carry their text, FillMode switches padding on
// and off, and each of the rest names one date part.
enum class Field {
    Literal,
    Punctuation,
    FillMode,
    Year4,
    Year3,
    Year2,
    Year1,
    RoundYear4,
    RoundYear2,
    Quarter,
    Month,
    MonthAbbrev,
    MonthName,
    WeekOfYear,
    IsoWeek,
    WeekOfMonth,
    DayOfYear,
    Day,
    Weekday,
    DayAbbrev,
    DayName,
    Julian,
    Hour24,
    Hour12,
    Minute,
    Second,
    SecondsOfDay,
    Meridian,
    MeridianDots
};

// width is the digit count written and the most digits read; 0 marks names and AM/PM markers,
// whose width is decided elsewhere.
struct ElementRule {
    std::string_view name;
    Field field;
    int width;
};

// Longest names first, so that HH24 wins over HH and YYYY over YY.
constexpr std::array kElements{
    ElementRule{"SSSSS", Field::SecondsOfDay, 5}, ElementRule{"MONTH", Field::MonthName, 0},
    ElementRule{"YYYY", Field::Year4, 4},         ElementRule{"RRRR", Field::RoundYear4, 4},
    ElementRule{"HH24", Field::Hour24, 2},        ElementRule{"HH12", Field::Hour12, 2},
    ElementRule{"A.M.", Field::MeridianDots, 0},  ElementRule{"P.M.", Field::MeridianDots, 0},
    ElementRule{"YYY", Field::Year3, 3},          ElementRule{"DDD", Field::DayOfYear, 3},
    ElementRule{"DAY", Field::DayName, 0},        ElementRule{"MON", Field::MonthAbbrev, 0},
    ElementRule{"AM", Field::Meridian, 0},        ElementRule{"PM", Field::Meridian, 0},
    ElementRule{"YY", Field::Year2, 2},           ElementRule{"RR", Field::RoundYear2, 2},
    ElementRule{"MM", Field::Month, 2},           ElementRule{"DD", Field::Day, 2},
    ElementRule{"DY", Field::DayAbbrev, 0},       ElementRule{"HH", Field::Hour12, 2},
    ElementRule{"MI", Field::Minute, 2},          ElementRule{"SS", Field::Second, 2},
    ElementRule{"WW", Field::WeekOfYear, 2},      ElementRule{"IW", Field::IsoWeek, 2},
    ElementRule{"FM", Field::FillMode, 0},        ElementRule{"Y", Field::Year1, 1},
    ElementRule{"Q", Field::Quarter, 1},          ElementRule{"W", Field::WeekOfMonth, 1},
    ElementRule{"D", Field::Weekday, 1},          ElementRule{"J", Field::Julian, 7},
};

// Names are stored upper case in UTF-8; some hold two-byte characters, so widths are counted with
// codePoints rather than bytes.
constexpr std::array<std::string_view, 12> kMonths{"JANEIRO",  "FEVEREIRO", "MARÇO",    "ABRIL",
                                                   "MAIO",     "JUNHO",     "JULHO",    "AGOSTO",
                                                   "SETEMBRO", "OUTUBRO",   "NOVEMBRO", "DEZEMBRO"};
constexpr std::array<std::string_view, 12> kMonthAbbrevs{"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                                         "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
constexpr std::array<std::string_view, 7> kDays{"DOMINGO",      "SEGUNDA-FEIRA", "TERÇA-FEIRA",
                                                "QUARTA-FEIRA", "QUINTA-FEIRA",  "SEXTA-FEIRA",
                                                "SÁBADO"};
constexpr std::array<std::string_view, 7> kDayAbbrevs{"DOM", "SEG", "TER", "QUA",
                                                      "QUI", "SEX", "SÁB"};
// Code-point lengths of the longest Portuguese names; full month and day names are padded to these
// unless fill mode is on.
constexpr int kMonthNameWidth = 9;  // FEVEREIRO
constexpr int kDayNameWidth = 13;   // SEGUNDA-FEIRA

constexpr std::array<std::string_view, 12> kEnglishMonths{
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
constexpr std::array<std::string_view, 12> kEnglishMonthAbbrevs{
    "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::array<std::string_view, 7> kEnglishDays{"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                                       "THURSDAY", "FRIDAY", "SATURDAY"};
constexpr std::array<std::string_view, 7> kEnglishDayAbbrevs{"SUN", "MON", "TUE", "WED",
                                                             "THU", "FRI", "SAT"};

// Refers to the constexpr tables of one language, so choosing a language copies no table.
struct Names {
    const std::array<std::string_view, 12>& months;
    const std::array<std::string_view, 12>& monthAbbrevs;
    const std::array<std::string_view, 7>& days;
    const std::array<std::string_view, 7>& dayAbbrevs;
    int monthWidth;
    int dayWidth;
};

// Any language other than English falls back to Portuguese.
const Names& namesOf(DateLanguage language) {
    static const Names portuguese{kMonths,     kMonthAbbrevs,   kDays,
                                  kDayAbbrevs, kMonthNameWidth, kDayNameWidth};
    static const Names english{kEnglishMonths,
                               kEnglishMonthAbbrevs,
                               kEnglishDays,
                               kEnglishDayAbbrevs,
                               9,
                               9};  // SEPTEMBER, WEDNESDAY
    return language == DateLanguage::English ? english : portuguese;
}
// Added to the floor of a serial to give the J element: serial 0 prints as 2415019, and reading J
// subtracts it back.
constexpr double kJulianOfSerialZero = 2415019;

enum class Case { Upper, Capital, Lower };

// One parsed element: literal holds quoted text, the punctuation character, or the keyword exactly
// as written, whose length the AM/PM reader uses.
struct Element {
    Field field = Field::Literal;
    int width = 0;
    std::string literal;
    Case letterCase = Case::Upper;
};

// Space counts as punctuation; a double quote opens a literal and bytes of 0x80 and above belong
// to UTF-8 letters, so neither is punctuation.
bool isPunctuation(char c) {
    return !std::isalnum(static_cast<unsigned char>(c)) && c != '"' &&
           !(static_cast<unsigned char>(c) & 0x80);
}

// A lower first letter gives Lower; an upper first then lower second gives Capital ("Month");
// anything else is Upper, including one-letter elements like "D". written is a matched keyword, so
// it is never empty.
Case caseOf(std::string_view written) {
    if (!std::isupper(static_cast<unsigned char>(written[0]))) return Case::Lower;
    if (written.size() > 1 && std::islower(static_cast<unsigned char>(written[1])))
        return Case::Capital;
    return Case::Upper;
}

// Returns nullopt for an unclosed quote or for letters that begin no known keyword. Example:
// "DD/MM/YYYY HH24:MI" gives Day, '/', Month, '/', Year4, ' ', Hour24, ':', Minute.
std::optional<std::vector<Element>> parseModel(std::string_view format) {
    std::vector<Element> out;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '"') {
            const auto close = format.find('"', i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            out.push_back({Field::Literal, 0, std::string(format.substr(i + 1, close - i - 1))});
            i = close + 1;
            continue;
        }
        if (isPunctuation(c)) {
            out.push_back({Field::Punctuation, 0, std::string(1, c)});
            ++i;
            continue;
        }
        bool matched = false;
        // The first match wins, so the order of kElements decides between overlapping names such
        // as DDD and DD.
        for (const auto& rule : kElements) {
            if (format.size() - i >= rule.name.size() &&
                equalsNoCase(format.substr(i, rule.name.size()), rule.name)) {
                out.push_back({rule.field, rule.width,
                               std::string(format.substr(i, rule.name.size())),
                               caseOf(format.substr(i, rule.name.size()))});
                i += rule.name.size();
                matched = true;
                break;
            }
        }
        if (!matched) return std::nullopt;
    }
    return out;
}

// False when the range runs past the text, so callers may probe any offset.
bool digitsAt(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return false;
    for (std::size_t k = at; k < at + count; ++k) {
        if (!std::isdigit(static_cast<unsigned char>(text[k]))) return false;
    }
    return true;
}

// Callers check the same range with digitsAt first.
int number(std::string_view text, std::size_t at, std::size_t count) {
    int v = 0;
    for (std::size_t k = at; k < at + count; ++k) v = v * 10 + (text[k] - '0');
    return v;
}

bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Only the lower bound of the year is checked; parseStoredDate's four digits cap it at 9999. A
// month out of range makes daysInMonth 0, which fails the day test.
bool validParts(int y, int mo, int d, int h, int mi, int s) {
    return y >= 1 && mo >= 1 && mo <= 12 && d >= 1 && d <= daysInMonth(y, mo) && h >= 0 &&
           h <= 23 && mi >= 0 && mi <= 59 && s >= 0 && s <= 59;
}

// Counts bytes that are not UTF-8 continuation bytes: "MARÇO" is six bytes and five code points.
int codePoints(std::string_view text) {
    int n = 0;
    for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// Capital lower-cases the whole name, then upper-cases only the first code point, decoded so a
// multi-byte letter stays whole: "TERÇA-FEIRA" becomes "Terça-feira".
std::string cased(std::string_view upper, Case letterCase) {
    switch (letterCase) {
        case Case::Upper:
            return std::string(upper);
        case Case::Lower:
            return oracleLower(upper);
        case Case::Capital: {
            const std::u32string all = decodeUtf8(oracleLower(upper));
            const std::string first = oracleUpper(encodeUtf8(all.substr(0, 1)));
            return first + encodeUtf8(all.substr(1));
        }
    }
    return std::string(upper);
}

// Pads with blanks up to width code points of the upper-case name unless fill is set: "MAIO" at
// width 9 gains five blanks. Abbreviations are passed fill true, so they are never padded.
std::string name(std::string_view upper, const Element& e, int width, bool fill) {
    std::string out = cased(upper, e.letterCase);
    if (!fill) out.append(static_cast<std::size_t>(std::max(0, width - codePoints(upper))), ' ');
    return out;
}

// Example: 2024-03-01 gives 31 + 29 + 1 = 61.
int dayOfYear(int y, int mo, int d) {
    int n = d;
    for (int m = 1; m < mo; ++m) n += daysInMonth(y, m);
    return n;
}

}  // namespace

// Returns 0 for a month outside 1 to 12, which makes every day invalid in validParts.
int daysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kLengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeap(year) ? 29 : kLengths[static_cast<std::size_t>(month - 1)];
}

// Returns 0 for Sunday through 6 for Saturday. The epsilon keeps a serial a hair below a whole day
// from flooring to the day before, and the second modulo keeps negative serials in range: serial
// -1, a Friday, gives 5.
int weekday(const DateTime& value) {
    // Serial 0, 1899-12-30, was a Saturday.
    const long long day = static_cast<long long>(std::floor(value.serial + 1e-9));
    return static_cast<int>(((day + 6) % 7 + 7) % 7);
}

// The week number is the day of year of that week's Thursday, counted in sevens. Example:
// 2021-01-01 is a Friday, its Thursday is 2020-12-31, day 366, so it is week 53 of 2020.
void isoWeek(const DateTime& value, int& week, int& year) {
    int y, mo, d, h, mi, s, ms;
    value.parts(y, mo, d, h, mi, s, ms);
    const int isoDay = (weekday(value) + 6) % 7 + 1;  // Monday 1 … Sunday 7
    // The week's Thursday decides its year.
    const DateTime thursday{value.dateOnly().serial + (4 - isoDay)};
    int ty, tmo, td;
    thursday.parts(ty, tmo, td, h, mi, s, ms);
    year = ty;
    week = (dayOfYear(ty, tmo, td) - 1) / 7 + 1;
}

// Accepts only 10 or 19 characters in that exact layout, then rejects impossible parts, so
// "2024-02-30" gives nullopt.
std::optional<DateTime> parseStoredDate(std::string_view text) {
    if (text.size() != 10 && text.size() != 19) return std::nullopt;
    if (!digitsAt(text, 0, 4) || text[4] != '-' || !digitsAt(text, 5, 2) || text[7] != '-' ||
        !digitsAt(text, 8, 2))
        return std::nullopt;
    int h = 0, mi = 0, s = 0;
    if (text.size() == 19) {
        if (text[10] != ' ' || !digitsAt(text, 11, 2) || text[13] != ':' ||
            !digitsAt(text, 14, 2) || text[16] != ':' || !digitsAt(text, 17, 2))
            return std::nullopt;
        h = number(text, 11, 2);
        mi = number(text, 14, 2);
        s = number(text, 17, 2);
    }
    const int y = number(text, 0, 4), mo = number(text, 5, 2), d = number(text, 8, 2);
    if (!validParts(y, mo, d, h, mi, s)) return std::nullopt;
    return DateTime::fromParts(y, mo, d, h, mi, s);
}

// Without a language, names are written in Portuguese.
std::optional<std::string> formatOracleDate(const DateTime& value, std::string_view format) {
    return formatOracleDate(value, format, DateLanguage::BrazilianPortuguese);
}

// Returns nullopt only when the model does not parse. Each FM flips fill mode for the elements
// after it; in fill mode numbers drop leading zeros and full names drop padding, so "FMDD" gives 5
// where "DD" gives 05.
std::optional<std::string> formatOracleDate(const DateTime& value, std::string_view format,
                                            DateLanguage language) {
    const Names& names = namesOf(language);
    const auto model = parseModel(format);
    if (!model) return std::nullopt;
    int y, mo, d, h, mi, s, ms;
    value.parts(y, mo, d, h, mi, s, ms);
    std::string out;
    bool fill = false;
    char buffer[32];
    // %0*d pads to at least width digits; fill mode asks for 1, which pads nothing.
    auto put = [&](int v, int width) {
        std::snprintf(buffer, sizeof buffer, "%0*d", fill ? 1 : width, v);
        out += buffer;
    };
    for (const Element& e : *model) {
        switch (e.field) {
            case Field::Literal:
            case Field::Punctuation:
                out += e.literal;
                break;
            case Field::FillMode:
                fill = !fill;
                break;
            case Field::Year4:
            // RR and RRRR write the same as YY and YYYY; the rounding only matters when reading.
            case Field::RoundYear4:
                put(y, 4);
                break;
            case Field::Year3:
                // Example: year 2024 gives 024 for YYY, 24 for YY and 4 for Y.
                put(y % 1000, 3);
                break;
            case Field::Year2:
            case Field::RoundYear2:
                put(y % 100, 2);
                break;
            case Field::Year1:
                put(y % 10, 1);
                break;
            case Field::Quarter:
                put((mo - 1) / 3 + 1, 1);
                break;
            case Field::Month:
                put(mo, 2);
                break;
            case Field::MonthAbbrev:
                out += name(names.monthAbbrevs[static_cast<std::size_t>(mo - 1)], e, 3, true);
                break;
            case Field::MonthName:
                out +=
                    name(names.months[static_cast<std::size_t>(mo - 1)], e, names.monthWidth, fill);
                break;
            case Field::WeekOfYear:
                // Weeks count from 1 January, not from a weekday: days 1 to 7 are week 1.
                put((dayOfYear(y, mo, d) - 1) / 7 + 1, 2);
                break;
            case Field::IsoWeek: {
                int week, year;
                isoWeek(value, week, year);
                put(week, 2);
                break;
            }
            case Field::WeekOfMonth:
                put((d - 1) / 7 + 1, 1);
                break;
            case Field::DayOfYear:
                put(dayOfYear(y, mo, d), 3);
                break;
            case Field::Day:
                put(d, 2);
                break;
            case Field::Weekday:
                put(weekday(value) + 1, 1);  // Brazil: the week starts on Sunday
                break;
            case Field::DayAbbrev:
                out += name(names.dayAbbrevs[static_cast<std::size_t>(weekday(value))], e, 3, true);
                break;
            case Field::DayName:
                out += name(names.days[static_cast<std::size_t>(weekday(value))], e, names.dayWidth,
                            fill);
                break;
            case Field::Julian:
                put(static_cast<int>(std::floor(value.serial + 1e-9) + kJulianOfSerialZero), 7);
                break;
            case Field::Hour24:
                put(h, 2);
                break;
            case Field::Hour12:
                // Hour 0 prints as 12 and hour 13 as 01.
                put(h % 12 == 0 ? 12 : h % 12, 2);
                break;
            case Field::Minute:
                put(mi, 2);
                break;
            case Field::Second:
                put(s, 2);
                break;
            case Field::SecondsOfDay:
                // Example: 01:00:05 gives 3605, written 03605.
                put((h * 60 + mi) * 60 + s, 5);
                break;
            case Field::Meridian:
                // Follows the case written in the model, so "pm" writes "am" or "pm".
                out += cased(h < 12 ? "AM" : "PM", e.letterCase);
                break;
            case Field::MeridianDots:
                out += cased(h < 12 ? "A.M." : "P.M.", e.letterCase);
                break;
        }
    }
    return out;
}

// On failure value stays empty and error holds an ORA- message. Q, W, WW, IW and D are refused
// before any text is read.
DateParse parseOracleDateChecked(std::string_view text, std::string_view format) {
    DateParse result;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    const auto model = parseModel(format);
    if (!model) return fail("ORA-01821: formato de data não reconhecido");
    for (const Element& e : *model) {
        if (e.field == Field::Quarter || e.field == Field::WeekOfYear ||
            e.field == Field::IsoWeek || e.field == Field::WeekOfMonth || e.field == Field::Weekday)
            return fail(
                "ORA-01820: código de formato não pode aparecer no formato de entrada "
                "de data");
    }
    int cy, cmo, cd, ch, cmi, cs, cms;
    DateTime::now().parts(cy, cmo, cd, ch, cmi, cs, cms);
    // Defaults: the current year and month, day 1, midnight.
    int y = cy, mo = cmo, d = 1, h = 0, mi = 0, s = 0;
    // -1 and 0 mean the element was absent; J, DDD and SSSSS override other fields only when
    // present.
    int dayOfYearValue = 0, secondsOfDay = -1;
    long long julian = -1;
    bool twelveHour = false, pm = false;
    std::size_t at = 0;
    auto skipBlanks = [&] {
        while (at < text.size() && text[at] == ' ') ++at;
    };
    for (const Element& e : *model) {
        if (e.field == Field::FillMode) continue;
        // A run of zero or more punctuation characters matches, so "2024-01-05" reads with
        // "YYYY/MM/DD" and so does "20240105".
        if (e.field == Field::Punctuation) {
            // Any run of punctuation in the text stands for the format's.
            while (at < text.size() && isPunctuation(text[at])) ++at;
            continue;
        }
        // Compared without case; substr stops at the text's end, so a text too short for the
        // literal fails the comparison.
        if (e.field == Field::Literal) {
            if (!equalsNoCase(text.substr(at, e.literal.size()), e.literal))
                return fail("ORA-01861: o literal não corresponde à string de formato");
            at += e.literal.size();
            continue;
        }
        // Only spaces are skipped, and only before elements that read a value.
        skipBlanks();
        // A text that ends early leaves the remaining elements at their defaults.
        if (at >= text.size()) break;
        switch (e.field) {
            // Input is matched against the Portuguese tables whatever the model, and the longest
            // match wins, so "SETEMBRO" is taken whole rather than "SET"; MON accepts a full name
            // and MONTH an abbreviation. A day name is consumed but not checked against the date.
            case Field::MonthAbbrev:
            case Field::MonthName:
            case Field::DayAbbrev:
            case Field::DayName: {
                const bool months = e.field == Field::MonthAbbrev || e.field == Field::MonthName;
                const std::string rest = oracleUpper(text.substr(at));
                std::size_t best = 0;
                int found = -1;
                const std::size_t count = months ? 12 : 7;
                for (std::size_t k = 0; k < count; ++k) {
                    for (std::string_view candidate :
                         {months ? kMonths[k] : kDays[k],
                          months ? kMonthAbbrevs[k] : kDayAbbrevs[k]}) {
                        if (rest.starts_with(candidate) && candidate.size() > best) {
                            best = candidate.size();
                            found = static_cast<int>(k);
                        }
                    }
                }
                if (found < 0)
                    return fail(months ? "ORA-01843: mês inválido"
                                       : "ORA-01846: dia da semana inválido");
                if (months) mo = found + 1;
                at += best;
                continue;
            }
            case Field::Meridian:
            case Field::MeridianDots: {
                // Reads as many characters as the model element has: two for AM, four for A.M.
                // Example: "HH:MI AM" on "03:15 pm" sets pm.
                const std::string rest = oracleUpper(text.substr(at, e.literal.size()));
                const std::string plain = rest.size() > 0 ? rest : "";
                if (plain == "AM" || plain == "A.M.") {
                    pm = false;
                } else if (plain == "PM" || plain == "P.M.") {
                    pm = true;
                } else {
                    return fail("ORA-01855: AM/A.M. ou PM/P.M. obrigatório");
                }
                twelveHour = true;
                at += e.literal.size();
                continue;
            }
            default:
                break;
        }
        // Oracle accepts fewer digits than the element's width ("1/2/2024"); RR and YY take
        // a four-digit year too.
        std::size_t width = static_cast<std::size_t>(e.width);
        // RR widens to four digits only when four digits follow; other elements read at most their
        // width.
        if (e.field == Field::RoundYear2 && digitsAt(text, at, 4)) width = 4;
        std::size_t count = 0;
        while (count < width && digitsAt(text, at + count, 1)) ++count;
        if (count == 0)
            return fail(
                "ORA-01858: foi encontrado um caractere não numérico onde se esperava "
                "um numérico");
        // At most seven digits are read (for J), so the value fits in long long.
        const long long v = std::stoll(std::string(text.substr(at, count)));
        at += count;
        const int iv = static_cast<int>(v);
        switch (e.field) {
            case Field::Year4:
            case Field::RoundYear4:
                y = iv;
                break;
            case Field::Year3:
                // Missing high digits come from the current year: in 2024, YY "99" gives 2099 and
                // Y "7" gives 2027.
                y = cy / 1000 * 1000 + iv;
                break;
            case Field::Year2:
                y = cy / 100 * 100 + iv;
                break;
            case Field::Year1:
                y = cy / 10 * 10 + iv;
                break;
            case Field::RoundYear2:
                if (count == 4) {
                    y = iv;
                } else {
                    // The century that puts the year nearest the current one.
                    const int century = cy / 100 * 100;
                    const int current = cy % 100;
                    // Example in 2024: "49" gives 2049 and "50" gives 1950; in 2075, "10" gives
                    // 2110 and "80" gives 2080.
                    if (current < 50)
                        y = iv < 50 ? century + iv : century - 100 + iv;
                    else
                        y = iv < 50 ? century + 100 + iv : century + iv;
                }
                break;
            case Field::Month:
                mo = iv;
                if (mo < 1 || mo > 12) return fail("ORA-01843: mês inválido");
                break;
            case Field::DayOfYear:
                dayOfYearValue = iv;
                break;
            case Field::Day:
                // The day is range-checked only at the end, once year and month are final.
                d = iv;
                break;
            case Field::Julian:
                julian = v;
                break;
            case Field::Hour24:
                h = iv;
                if (h > 23) return fail("ORA-01850: a hora deve estar entre 0 e 23");
                break;
            case Field::Hour12:
                h = iv;
                twelveHour = true;
                if (h < 1 || h > 12) return fail("ORA-01849: a hora deve estar entre 1 e 12");
                break;
            case Field::Minute:
                mi = iv;
                if (mi > 59) return fail("ORA-01851: os minutos devem estar entre 0 e 59");
                break;
            case Field::Second:
                s = iv;
                if (s > 59) return fail("ORA-01852: os segundos devem estar entre 0 e 59");
                break;
            case Field::SecondsOfDay:
                secondsOfDay = iv;
                if (iv > 86399)
                    return fail("ORA-01853: os segundos do dia devem estar entre 0 e 86399");
                break;
            default:
                break;
        }
    }
    // Trailing spaces are allowed; any other leftover character fails.
    skipBlanks();
    if (at != text.size())
        return fail(
            "ORA-01830: a imagem do formato de data termina antes de converter toda a "
            "string de entrada");
    // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
    if (twelveHour) h = h % 12 + (pm ? 12 : 0);
    // SSSSS replaces any hour, minute and second read separately.
    if (secondsOfDay >= 0) {
        h = secondsOfDay / 3600;
        mi = secondsOfDay / 60 % 60;
        s = secondsOfDay % 60;
    }
    // This checks the year read or defaulted, before J can replace it.
    if (y < 1 || y > 9999)
        return fail("ORA-01841: o ano (completo) deve estar entre -4713 e +9999, e não ser 0");
    // J replaces year, month and day: J 2415019 gives serial 0, 1899-12-30.
    if (julian >= 0) {
        DateTime day{static_cast<double>(julian) - kJulianOfSerialZero};
        int jh, jmi, js, jms;
        day.parts(y, mo, d, jh, jmi, js, jms);
    } else if (dayOfYearValue > 0) {
        if (dayOfYearValue > (isLeap(y) ? 366 : 365))
            return fail("ORA-01848: o dia do ano deve estar entre 1 e 365 (366 para ano bissexto)");
        mo = 1;
        d = dayOfYearValue;
        while (d > daysInMonth(y, mo)) d -= daysInMonth(y, mo++);
    }
    // A day no month has is out of range; a day this month lacks (30 of February) is a
    // date the month does not hold.
    if (d < 1 || d > 31)
        return fail("ORA-01847: o dia do mês deve estar entre 1 e o último dia do mês");
    if (d > daysInMonth(y, mo)) return fail("ORA-01839: data inválida para o mês especificado");
    result.value = DateTime::fromParts(y, mo, d, h, mi, s);
    return result;
}

// Same as parseOracleDateChecked with the error message dropped.
std::optional<DateTime> parseOracleDate(std::string_view text, std::string_view format) {
    return parseOracleDateChecked(text, format).value;
}

}  // namespace korva::db::dialect
