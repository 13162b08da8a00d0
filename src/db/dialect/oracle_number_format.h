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

// TO_CHAR(n, format) for the number format models 9, 0, D, G, '.', ',', $, S (leading or
// trailing), MI, PR, EEEE, X (hexadecimal) and the FM prefix: a leading position for the sign
// (blank when positive), leading zeros shown from the first 0 of the model, '#'s when the
// number does not fit. Rounding is decimal. nullopt for a model outside that set.
std::optional<std::string> formatOracleNumber(double value, std::string_view format);
// The same with other NLS_NUMERIC_CHARACTERS: what D and G write.
struct NumericCharacters {
    char decimal = ',';
    char group = '.';
};
std::optional<std::string> formatOracleNumber(double value, std::string_view format,
                                              NumericCharacters characters);

// TO_NUMBER(text) and the implicit conversion of a text: blanks around, a sign, digits and
// the session's decimal separator ','. nullopt when not a number (no group separators
// without a format, as Oracle).
std::optional<double> parseOracleNumber(std::string_view text);

// TO_NUMBER(text, format) with the elements above: G and ',' group digits, D is ',' and
// '.' is a point; the text may not have more digits than the format.
struct NumberParse {
    std::optional<double> value;  // nullopt: the text does not match (ORA-01722)
    bool invalidFormat = false;   // the format itself is not a number format (ORA-01481)
};
NumberParse parseOracleNumber(std::string_view text, std::string_view format);

}  // namespace korva::db::dialect
