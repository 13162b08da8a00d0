/*
 * Reads and checks the values found in the NLS parameter argument of a conversion function.
 * parseNlsParameter splits the "NAME = value" text, and the other functions judge a value once the
 * caller knows which parameter it belongs to: a date language the date formats can name, another
 * Oracle language, a currency setting, or the pair of numeric characters. The language functions
 * trim and upper-case before comparing; isCurrencyParameter expects a name already upper-cased, as
 * parseNlsParameter returns it.
 */
#include "db/dialect/nls_parameters.h"

#include <cctype>

#include "db/ascii_case.h"

namespace korva::db::dialect {

namespace {

// Strips leading and trailing bytes that std::isspace treats as blanks; the cast keeps bytes above
// 0x7F from reaching isspace as negative values.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

}  // namespace

// Splits at the first '=', so the value may itself contain '='. The name must be letters, digits
// or underscores, and a value that starts with a quote must end with one. Example: "
// nls_date_language = 'AMERICAN' " gives NLS_DATE_LANGUAGE and AMERICAN. Emptiness is checked
// before unquoting, so "X = ''" yields an empty value.
std::optional<NlsParameter> parseNlsParameter(std::string_view text) {
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view name = trimmed(text.substr(0, equals));
    std::string_view value = trimmed(text.substr(equals + 1));
    if (name.empty() || value.empty()) return std::nullopt;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return std::nullopt;
    }
    if (value.front() == '\'') {
        if (value.size() < 2 || value.back() != '\'') return std::nullopt;
        value = value.substr(1, value.size() - 2);
    }
    return NlsParameter{upperAscii(name), std::string(value)};
}

std::optional<DateLanguage> dateLanguageNamed(std::string_view value) {
    const std::string name = upperAscii(trimmed(value));
    if (name == "BRAZILIAN PORTUGUESE" || name == "PORTUGUESE")
        return DateLanguage::BrazilianPortuguese;
    if (name == "AMERICAN" || name == "ENGLISH") return DateLanguage::English;
    return std::nullopt;
}

bool isOracleLanguage(std::string_view value) {
    const std::string name = upperAscii(trimmed(value));
    for (std::string_view known : {"FRENCH",
                                   "CANADIAN FRENCH",
                                   "GERMAN",
                                   "GERMAN DIN",
                                   "SPANISH",
                                   "LATIN AMERICAN SPANISH",
                                   "MEXICAN SPANISH",
                                   "ITALIAN",
                                   "DUTCH",
                                   "CATALAN",
                                   "DANISH",
                                   "SWEDISH",
                                   "NORWEGIAN",
                                   "FINNISH",
                                   "POLISH",
                                   "CZECH",
                                   "HUNGARIAN",
                                   "ROMANIAN",
                                   "RUSSIAN",
                                   "GREEK",
                                   "TURKISH",
                                   "JAPANESE",
                                   "KOREAN",
                                   "SIMPLIFIED CHINESE",
                                   "TRADITIONAL CHINESE",
                                   "ARABIC",
                                   "HEBREW"}) {
        if (name == known) return true;
    }
    return false;
}

bool isCurrencyParameter(std::string_view name) {
    return name == "NLS_CURRENCY" || name == "NLS_ISO_CURRENCY" || name == "NLS_DUAL_CURRENCY";
}

// Example: ".," gives '.' as decimal and ',' as group; "..", "1," or a three-character text give
// nullopt. Bytes of 0x80 and above are refused, which rules out any non-ASCII character.
std::optional<NumericCharacters> numericCharactersOf(std::string_view value) {
    if (value.size() != 2 || value[0] == value[1]) return std::nullopt;
    for (char c : value) {
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '<' ||
            c == '>' || static_cast<unsigned char>(c) >= 0x80)
            return std::nullopt;
    }
    return NumericCharacters{value[0], value[1]};
}

}  // namespace korva::db::dialect
