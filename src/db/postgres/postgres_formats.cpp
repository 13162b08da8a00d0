/*
 * Writes PostgreSQL expressions that reproduce Oracle's TO_CHAR for a model written as a constant
 * in the statement. Both entry points first read the optional NLS argument through nlsChoice.
 * numberToChar handles hexadecimal, scientific and plain number models, swapping in the chosen
 * decimal and group characters, placing '$', and filling with '#' when the number does not fit.
 * dateToChar walks a date model element by element: mapped elements gather into one PostgreSQL
 * to_char model, and Portuguese month and day names become array lookups. The expressions call
 * pg_temp functions, so they only run in a session where those have been created.
 */
#include "db/postgres/postgres_formats.h"

#include <array>
#include <cctype>
#include <vector>

#include "db/ascii_case.h"
#include "db/dialect/nls_parameters.h"
#include "db/driver.h"

namespace korva::db::postgres {
namespace {

[[noreturn]] void fail(const std::string& message) {
    throw DatabaseError(message);
}

// Quotes doubled: "it's" becomes 'it''s'; other characters are copied unchanged.
std::string literal(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

// The NLS argument's value for `wanted`, or nullopt when the call has none; a parameter the
// call cannot take fails as Oracle fails.
struct NlsChoice {
    std::optional<dialect::NumericCharacters> characters;
    std::optional<dialect::DateLanguage> language;
};

// Without an argument both choices stay empty. A currency parameter is refused as not offered, and
// only NLS_NUMERIC_CHARACTERS and NLS_DATE_LANGUAGE are read. A language Oracle knows but the
// dialect does not map is refused as not offered, while an unknown one is an invalid parameter.
NlsChoice nlsChoice(std::optional<std::string_view> nls) {
    NlsChoice choice;
    if (!nls) return choice;
    const auto invalid = [&](const std::string& why) {
        fail("ORA-12702: parâmetro NLS inválido na função SQL: " + std::string(*nls) + " (" + why +
             ")");
    };
    const auto parameter = dialect::parseNlsParameter(*nls);
    if (!parameter) invalid("formato");
    if (dialect::isCurrencyParameter(parameter->name))
        fail("ORA-03001: recurso não implementado no PostgreSQL: " + parameter->name);
    if (parameter->name == "NLS_NUMERIC_CHARACTERS") {
        choice.characters = dialect::numericCharactersOf(parameter->value);
        if (!choice.characters) invalid("caracteres");
    } else if (parameter->name == "NLS_DATE_LANGUAGE") {
        choice.language = dialect::dateLanguageNamed(parameter->value);
        if (!choice.language) {
            if (dialect::isOracleLanguage(parameter->value))
                fail("ORA-03001: recurso não implementado no PostgreSQL: NLS_DATE_LANGUAGE=" +
                     parameter->value);
            invalid("idioma");
        }
    } else {
        invalid("nome");
    }
    return choice;
}

// Every model character must be X, x or 0, and any lowercase x makes the digits lowercase. For
// "XXXX" with 255, places is 4 and the result is "FF" padded to "   FF" (FM drops the padding). A
// leading 0 pads with zeros behind one space. A negative value, or one needing more than places
// digits (70000 is "11170"), gives places+1 '#'s.
std::string hexToChar(const std::string& value, std::string_view body, bool fm) {
    std::size_t places = 0;
    bool lower = false;
    for (char c : body) {
        if (c == 'X' || c == 'x' || c == '0')
            ++places;
        else
            fail("ORA-01481: modelo de formato de número inválido");
        lower = lower || c == 'x';
    }
    const std::string n = std::to_string(places);
    const std::string hex =
        std::string(lower ? "lower" : "upper") + "(to_hex(round(" + value + ")::bigint))";
    std::string shown;
    if (body.front() == '0') {
        shown = "lpad(" + hex + ", " + n + ", '0')";
        if (!fm) shown = "' ' || " + shown;
    } else {
        shown = fm ? hex : "lpad(" + hex + ", " + std::to_string(places + 1) + ", ' ')";
    }
    return "CASE WHEN round(" + value + ") < 0 OR length(to_hex(round(" + value + ")::bigint)) > " +
           n + " THEN repeat('#', " + std::to_string(places + 1) + ") ELSE " + shown + " END";
}

// Date model elements, longest first (HH24 before HH, YYYY before YY).
struct DateElement {
    const char* oracle;
    const char* postgres;  // nullptr: a name
};
// The first prefix match wins, so longer elements come before their prefixes: MONTH before MON,
// DDD before DD before D, HH24 before HH. The RR forms map to PostgreSQL's YY forms.
constexpr std::array<DateElement, 29> kDateElements{{
    {"SSSSS", "SSSSS"}, {"MONTH", nullptr}, {"YYYY", "YYYY"}, {"RRRR", "YYYY"}, {"HH24", "HH24"},
    {"HH12", "HH12"},   {"A.M.", "A.M."},   {"P.M.", "P.M."}, {"YYY", "YYY"},   {"DDD", "DDD"},
    {"DAY", nullptr},   {"MON", nullptr},   {"AM", "AM"},     {"PM", "PM"},     {"YY", "YY"},
    {"RR", "YY"},       {"MM", "MM"},       {"DD", "DD"},     {"DY", nullptr},  {"HH", "HH12"},
    {"MI", "MI"},       {"SS", "SS"},       {"WW", "WW"},     {"IW", "IW"},     {"Y", "Y"},
    {"Q", "Q"},         {"W", "W"},         {"D", "D"},       {"J", "J"},
}};

// SQL arrays are 1-based: the month from extract(month) indexes directly, and dow (0 for Sunday)
// needs +1, so Sunday is DOMINGO.
const char* const kMonths[] = {"JANEIRO",  "FEVEREIRO", "MARÇO",    "ABRIL",
                               "MAIO",     "JUNHO",     "JULHO",    "AGOSTO",
                               "SETEMBRO", "OUTUBRO",   "NOVEMBRO", "DEZEMBRO"};
const char* const kMonthAbbrevs[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                     "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
const char* const kDays[] = {"DOMINGO",      "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                             "QUINTA-FEIRA", "SEXTA-FEIRA",   "SÁBADO"};
const char* const kDayAbbrevs[] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"};

// The array is parenthesized so a subscript can follow it: "(ARRAY['JAN',…])[n]".
template <std::size_t N>
std::string nameArray(const char* const (&names)[N]) {
    std::string out = "(ARRAY[";
    for (std::size_t i = 0; i < N; ++i) out += (i ? "," : "") + literal(names[i]);
    return out + "])";
}

}  // namespace

// The check ignores case and a leading FM. Every character must belong to the number set, and at
// least one digit element is required. "999D99" passes, while "DD/MM" ('/') and "MI" (no digit) do
// not, so such models are treated as dates.
bool isNumberModel(std::string_view model) {
    std::string body = upperAscii(model);
    if (body.starts_with("FM")) body = body.substr(2);
    bool digit = false;
    for (char c : body) {
        if (c == '9' || c == '0' || c == 'X') digit = true;
        if (std::string_view("90XDG.,$SMIPRBE").find(c) == std::string_view::npos) return false;
    }
    return digit;
}

std::string numberToChar(const std::string& value, std::string_view model,
                         std::optional<std::string_view> nls) {
    const NlsChoice choice = nlsChoice(nls);
    std::string body(model);
    const bool fm = upperAscii(body).starts_with("FM");
    if (fm) body = body.substr(2);
    // Through ora_numero_formato, a text argument is read with the decimal comma and a date
    // argument fails with ORA-01821.
    const std::string number = "pg_temp.ora_numero_formato(" + value + ")";
    // Any X sends the model to the hexadecimal writer before the other characters are checked.
    if (body.find_first_of("Xx") != std::string::npos) return hexToChar(number, body, fm);
    const std::string upper = upperAscii(body);
    // The model must be 9s and one point, ending right at EEEE. For "9.99EEEE", point is 1 and e
    // is 4, so places is 2 and the width is 8+2=10.
    if (const auto e = upper.find("EEEE"); e != std::string::npos) {
        // 9.99EEEE: one digit, the decimals the model has, a two-digit exponent.
        const auto point = upper.find('.');
        const std::size_t places = point == std::string::npos || point > e ? 0 : e - point - 1;
        if (upper.find_first_not_of("9.") < e || e + 4 != upper.size())
            fail("ORA-01481: modelo de formato de número inválido");
        return "pg_temp.ora_cientifico(" + number + ", " + std::to_string(places) + ", " +
               std::to_string(upper.size() + 2) + ", " + (fm ? "true" : "false") + ")";
    }
    // Checked after the EEEE branch, so a lone E fails here.
    for (char c : upper) {
        if (std::string_view("90DG.,$SMIPRB").find(c) == std::string_view::npos)
            fail("ORA-01481: modelo de formato de número inválido");
    }
    const bool dollar = upper.find('$') != std::string::npos;
    const bool signed_ = upper.find('S') != std::string::npos ||
                         upper.find("MI") != std::string::npos ||
                         upper.find("PR") != std::string::npos;
    std::string pgModel = fm ? "FM" : "";
    // '$' is left out of PostgreSQL's model and inserted afterwards.
    for (char c : upper)
        if (c != '$') pgModel += c;
    const std::string text = "to_char(" + number + ", " + literal(pgModel) + ")";
    // D and G are the session's (or the argument's) characters; '.' and ',' are themselves.
    std::string shown = text;
    // '.' and ',' are remapped only when the model uses D or G; the default NumericCharacters is
    // used when the call gives no NLS argument.
    if (upper.find_first_of("DG") != std::string::npos) {
        const dialect::NumericCharacters characters =
            choice.characters.value_or(dialect::NumericCharacters{});
        shown = "translate(" + text + ", '.,', " +
                literal(std::string{characters.decimal, characters.group}) + ")";
    }
    // Places '$' after the leading padding and an optional -, + or < sign.
    if (dollar) shown = "regexp_replace(" + shown + ", '^( *)([-+<]?)', '\\1\\2$')";
    // The '#' fill is one longer than the model unless S, MI or PR already supply the sign
    // position: "999" overflows to "####".
    const std::size_t width = upper.size() + (signed_ ? 0 : 1);
    // The '#' test reads the untranslated text, before '$' or any other character is added.
    return "CASE WHEN strpos(" + text + ", '#') > 0 THEN repeat('#', " + std::to_string(width) +
           ") ELSE " + shown + " END";
}

// Elements that PostgreSQL writes itself gather in pending, so neighbouring ones share one to_char
// call. Each Portuguese name becomes a separate piece, and flush keeps the pieces in model order.
std::string dateToChar(const std::string& value, std::string_view model,
                       std::optional<std::string_view> nls) {
    const NlsChoice choice = nlsChoice(nls);
    const bool english = choice.language == dialect::DateLanguage::English;
    const std::string date = "CAST(" + value + " AS timestamp)";
    std::vector<std::string> pieces;
    std::string pending;  // a PostgreSQL model not yet written
    const auto flush = [&] {
        if (!pending.empty()) pieces.push_back("to_char(" + date + ", " + literal(pending) + ")");
        pending.clear();
    };
    bool fm = false;
    std::size_t i = 0;
    while (i < model.size()) {
        const char c = model[i];
        // Quoted text goes into pending as a PostgreSQL quoted literal; an unclosed quote is an
        // unrecognized format.
        if (c == '"') {
            const auto close = model.find('"', i + 1);
            if (close == std::string_view::npos) fail("ORA-01821: formato de data não reconhecido");
            pending += "\"" + std::string(model.substr(i + 1, close - i - 1)) + "\"";
            i = close + 1;
            continue;
        }
        // ASCII punctuation is copied as written, with a backslash doubled. A byte of 0x80 or
        // above falls through to the element lookup, fails it, and gives ORA-01821.
        if (!std::isalnum(static_cast<unsigned char>(c)) &&
            !(static_cast<unsigned char>(c) & 0x80)) {
            pending += c == '\\' ? std::string("\\\\") : std::string(1, c);
            ++i;
            continue;
        }
        const std::string rest = upperAscii(model.substr(i));
        // Each FM flips the mode for all elements that follow: in "FMDD-FMMM", DD is unpadded and
        // MM is padded.
        if (rest.starts_with("FM")) {
            fm = !fm;
            i += 2;
            continue;
        }
        const DateElement* found = nullptr;
        for (const auto& element : kDateElements) {
            if (rest.starts_with(element.oracle)) {
                found = &element;
                break;
            }
        }
        if (!found) fail("ORA-01821: formato de data não reconhecido");
        const std::string_view written = model.substr(i, std::string_view(found->oracle).size());
        i += written.size();
        const std::string prefix = fm ? "FM" : "";
        // FM is written before each element, since PostgreSQL's FM acts only on the next element.
        if (found->postgres) {
            pending += prefix + found->postgres;
            continue;
        }
        // Names keep the case the model writes: MONTH, Month, month.
        const bool lower = std::islower(static_cast<unsigned char>(written[0]));
        const bool capital =
            !lower && written.size() > 1 && std::islower(static_cast<unsigned char>(written[1]));
        // PostgreSQL's own English names follow the same case rule, so the element is passed on as
        // written.
        if (english) {
            pending += prefix + std::string(written);
            continue;
        }
        flush();
        const std::string element = upperAscii(written);
        std::string piece;
        int width = 0;
        // Widths are the longest full names, FEVEREIRO (9) and SEGUNDA-FEIRA (13), padded only
        // without FM; MON and DY are never padded.
        if (element == "MONTH") {
            piece = nameArray(kMonths) + "[extract(month FROM " + date + ")::int]";
            width = 9;
        } else if (element == "MON") {
            piece = nameArray(kMonthAbbrevs) + "[extract(month FROM " + date + ")::int]";
        } else if (element == "DAY") {
            piece = nameArray(kDays) + "[extract(dow FROM " + date + ")::int + 1]";
            width = 13;
        } else {
            piece = nameArray(kDayAbbrevs) + "[extract(dow FROM " + date + ")::int + 1]";
        }
        if (lower) piece = "lower(" + piece + ")";
        // initcap also raises the letter after the hyphen: "Segunda-Feira".
        if (capital) piece = "initcap(lower(" + piece + "))";
        if (width && !fm) piece = "rpad(" + piece + ", " + std::to_string(width) + ")";
        pieces.push_back(piece);
    }
    flush();
    // An empty model gives NULL. concat skips the nulls a null date gives, so NULLIF turns that
    // empty result back into NULL.
    if (pieces.empty()) return "NULL";
    if (pieces.size() == 1) return pieces.front();
    std::string out = "NULLIF(concat(";
    for (std::size_t k = 0; k < pieces.size(); ++k) out += (k ? ", " : "") + pieces[k];
    return out + "), '')";
}

}  // namespace korva::db::postgres
