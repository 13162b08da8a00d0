#pragma once

// The NLS parameter a conversion function may take as its last argument, such as
// TO_CHAR(n, '9G999D99', 'NLS_NUMERIC_CHARACTERS = ''.,''').

#include <optional>
#include <string>
#include <string_view>

#include "db/dialect/oracle_date_format.h"
#include "db/dialect/oracle_number_format.h"

namespace korva::db::dialect {

struct NlsParameter {
    std::string name;   // upper case
    std::string value;  // without its quotes
};

// "NAME = value" or "NAME = 'value'", blanks around; nullopt for anything else.
std::optional<NlsParameter> parseNlsParameter(std::string_view text);

// The languages whose names the date formats know, in any case.
std::optional<DateLanguage> dateLanguageNamed(std::string_view value);

// Other languages of Oracle's, whose names the date formats do not know.
bool isOracleLanguage(std::string_view value);

// NLS_CURRENCY, NLS_ISO_CURRENCY, NLS_DUAL_CURRENCY: settings of TO_CHAR(number) not offered.
bool isCurrencyParameter(std::string_view name);

// Two characters, decimal then group: distinct, neither a digit nor + - < >.
std::optional<NumericCharacters> numericCharactersOf(std::string_view value);

}  // namespace korva::db::dialect
