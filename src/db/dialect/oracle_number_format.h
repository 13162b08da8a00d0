#pragma once

// Numbers as the ERP's Oracle sessions show them: KORVA.SET_NLS_PARAMETERS sets
// NLS_NUMERIC_CHARACTERS to ',.', so the decimal separator is ',' and the group
// separator '.'.

#include <optional>
#include <string>
#include <string_view>

namespace korva::db::dialect {

// TO_CHAR(n) and implicit conversion: 12.5 → "12,5", 0.5 → ",5", -3 → "-3"; up to 15
// significant digits.
std::string oracleNumberText(double value);

// TO_CHAR(n, format) for the number format models 9, 0, D, G, '.', ',' and the FM prefix:
// a leading position for the sign (blank when positive), leading zeros shown from the first
// 0 of the model, '#'s when the number does not fit. nullopt for a model outside that set.
std::optional<std::string> formatOracleNumber(double value, std::string_view format);

// TO_NUMBER(text): blanks around are ignored; ',' or '.' is the decimal separator; when
// both occur the last one is, and the other groups digits. nullopt when not a number.
std::optional<double> parseOracleNumber(std::string_view text);

}  // namespace korva::db::dialect
