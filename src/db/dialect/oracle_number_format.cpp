/*
 * Converts doubles to Oracle-style number text and back. parseModel turns a format model into a
 * NumberModel (FM, one sign element, EEEE, hexadecimal X positions, integer and fraction
 * positions, and the decimal and group characters it will write). formatOracleNumber hands that
 * model to formatHex, to formatExponent or to its own positional layout. The two-argument
 * parseOracleNumber reuses the same model to check text against it. Rounding and digit strings
 * come from the included decimal helpers; the text forms without a model use only the session
 * separators below.
 */
#include "db/dialect/oracle_number_format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "db/dialect/oracle_decimal.h"

namespace korva::db::dialect {

namespace {

// Session separators: oracleNumberText writes kDecimal, the one-argument parse accepts only
// kDecimal as its point, and the formatted parse always reads its model with kSessionCharacters,
// so G there means kGroup.
constexpr char kDecimal = ',';
constexpr char kGroup = '.';
constexpr NumericCharacters kSessionCharacters{kDecimal, kGroup};

// Default keeps a leading blank for the sign; the others come from a leading S, a trailing S, a
// trailing MI or a trailing PR, and a model holds at most one of them.
enum class SignStyle { Default, LeadingS, TrailingS, TrailingMI, Brackets };

struct NumberModel {
    bool fillMode = false;  // FM: no padding blanks, no trailing zeros of 9 positions
    SignStyle sign = SignStyle::Default;
    // At most one '$'; it is written just before the first non-blank character of the number.
    bool dollar = false;
    bool exponent = false;  // EEEE: scientific notation
    bool hex = false;       // X positions: hexadecimal of the rounded integer
    bool hexLower = false;
    bool hexZeros = false;     // "0XX": pads with zeros
    std::string integerPart;   // '9', '0' and group characters, left of the decimal point
    char decimalChar = 0;      // 0 when the model has none
    std::string fractionPart;  // '9' and '0'
    std::size_t length = 0;    // characters of the model without FM
};

// Only the text side is upper-cased, so word must be passed in upper case; at must not exceed
// text.size(), or the unsigned subtraction wraps.
bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
    if (text.size() - at < word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (std::toupper(static_cast<unsigned char>(text[at + k])) != word[k]) return false;
    }
    return true;
}

// Reads the model in a fixed order: FM prefix, then one sign element (leading S, else trailing S,
// MI or PR), then EEEE just before that suffix, then the remaining characters one by one. Any
// character not accepted there gives nullopt. Example "FM990D00": fillMode, integerPart "990",
// decimalChar ',', fractionPart "00", length 6.
std::optional<NumberModel> parseModel(std::string_view format,
                                      NumericCharacters characters = kSessionCharacters) {
    NumberModel m;
    std::size_t i = 0;
    if (startsWithNoCase(format, 0, "FM")) {
        m.fillMode = true;
        i = 2;
    }
    // length counts sign and EEEE characters too; overflow output relies on it.
    m.length = format.size() - i;
    std::size_t end = format.size();
    if (end > i && std::toupper(static_cast<unsigned char>(format[i])) == 'S') {
        m.sign = SignStyle::LeadingS;
        ++i;
    } else if (end > i && std::toupper(static_cast<unsigned char>(format[end - 1])) == 'S') {
        m.sign = SignStyle::TrailingS;
        --end;
    } else if (end >= i + 2 && startsWithNoCase(format, end - 2, "MI")) {
        m.sign = SignStyle::TrailingMI;
        end -= 2;
    } else if (end >= i + 2 && startsWithNoCase(format, end - 2, "PR")) {
        m.sign = SignStyle::Brackets;
        end -= 2;
    }
    if (end >= i + 4 && startsWithNoCase(format, end - 4, "EEEE")) {
        m.exponent = true;
        end -= 4;
    }
    for (; i < end; ++i) {
        const char raw = format[i];
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
        // X is accepted only before any decimal character and in models with no sign element and
        // no EEEE; each X overwrites hexLower, so the case of the last X decides the digit case.
        if (c == 'X' && !m.decimalChar && m.sign == SignStyle::Default && !m.exponent) {
            m.hex = true;
            m.hexLower = raw == 'x';
            m.integerPart += 'X';
        } else if (c == '0' && !m.decimalChar &&
                   m.integerPart.find_first_not_of('0') == std::string::npos) {
            m.integerPart += c;  // a leading zero, of a decimal or of a hexadecimal model
        } else if ((c == '9' || c == '0') && !m.hex) {
            (m.decimalChar ? m.fractionPart : m.integerPart) += c;
        } else if ((c == 'D' || c == '.') && !m.decimalChar && !m.hex) {
            // D writes the given decimal character, while '.' in a model always writes a point; a
            // second D or '.' falls through and rejects the model.
            m.decimalChar = c == 'D' ? characters.decimal : '.';
        } else if ((c == 'G' || c == ',') && !m.decimalChar && !m.hex && !m.exponent) {
            // Group characters are kept in integerPart as the character to print, so layout later
            // copies them as they are; they are refused after the decimal character and in EEEE
            // models.
            m.integerPart += c == 'G' ? characters.group : ',';
        } else if (c == '$' && !m.dollar && !m.hex) {
            m.dollar = true;
        } else {
            return std::nullopt;
        }
    }
    if (m.hex) {
        // Only zeros may come before the X's: "0XX" pads with zeros.
        const auto firstX = m.integerPart.find_first_not_of('0');
        if (m.integerPart.find_first_not_of('X', firstX) != std::string::npos) return std::nullopt;
        // hexZeros is set when the model starts with at least one 0, as in "0XX".
        m.hexZeros = firstX > 0;
    }
    return m;
}

// One '#' more than the model's characters, covering the sign position: 1000 with "999" gives
// "####".
std::string overflow(const NumberModel& m) {
    return std::string(m.length + 1, '#');
}

// Rounds half away from zero; negatives and values above 2^53 overflow. Every integerPart
// character, leading zeros included, is a digit position: 255 with "0XXX" gives " 00FF", with "XX"
// " FF", with "FMxx" "ff".
std::string formatHex(double value, const NumberModel& m) {
    const double rounded = std::round(value);
    if (rounded < 0 || rounded > 9007199254740992.0) return overflow(m);
    auto n = static_cast<unsigned long long>(rounded);
    std::string digits;
    const char* alphabet = m.hexLower ? "0123456789abcdef" : "0123456789ABCDEF";
    do {
        digits.insert(digits.begin(), alphabet[n % 16]);
        n /= 16;
    } while (n);
    const std::size_t positions = m.integerPart.size();
    if (digits.size() > positions) return overflow(m);
    digits.insert(0, positions - digits.size(), m.hexZeros ? '0' : ' ');
    // The leading blank stands where a decimal model keeps its sign; FM removes it with any
    // padding.
    std::string out = " " + digits;
    if (m.fillMode) out.erase(0, out.find_first_not_of(' '));
    return out;
}

// Writes one mantissa digit before the point and as many after as the model's fraction positions,
// whatever the 9s before the point. Example 1234.5 with "9.99EEEE": exponent 3, rounded to -1
// places gives 1230, digits "123", result "  1.23E+03". Zero keeps exponent 0 and gives "
// 0.00E+00".
std::string formatExponent(double value, const NumberModel& m) {
    const int fractionDigits = static_cast<int>(m.fractionPart.size());
    int exponent = 0;
    std::string digits;
    if (value != 0) {
        exponent = decimalDigits(value).exponent;
        double rounded = roundDecimal(value, fractionDigits - exponent);
        exponent = decimalDigits(rounded).exponent;  // 9.99 → 10.0 moves the exponent
        digits = decimalDigits(rounded).digits;
    }
    // Pads the digit string with zeros to the mantissa length; for zero this supplies every digit.
    digits.resize(static_cast<std::size_t>(fractionDigits) + 1, '0');
    std::string mantissa(1, digits[0]);
    // Without a decimal character only the leading digit is shown, as "9EEEE" does.
    if (m.decimalChar) mantissa += m.decimalChar + digits.substr(1);
    char exp[16];
    // The exponent always carries its sign and at least two digits.
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    const bool negative = value < 0;
    std::string body = mantissa + exp;
    switch (m.sign) {
        case SignStyle::LeadingS:
            return (negative ? "-" : "+") + body;
        case SignStyle::TrailingS:
            return body + (negative ? "-" : "+");
        case SignStyle::TrailingMI:
            // MI keeps a blank on each side for a positive number unless FM drops them.
            return (m.fillMode ? "" : " ") + body + (negative ? "-" : (m.fillMode ? "" : " "));
        case SignStyle::Brackets:
            return negative ? "<" + body + ">" : (m.fillMode ? body : " " + body + " ");
        case SignStyle::Default:
            break;
    }
    if (m.fillMode) return (negative ? "-" : "") + body;
    // Without FM there are two leading characters: a blank and the sign slot, blank when positive.
    return std::string(" ") + (negative ? "-" : " ") + body;
}

}  // namespace

// Integers below 1e15 print whole; any other value is printed with 15 significant digits, and if
// that needed an exponent it is printed again in fixed notation with 15 decimals and its trailing
// zeros and point stripped. Example 1e20 gives "100000000000000000000" and 1e-5 gives ",00001".
std::string oracleNumberText(double value) {
    value = normalizeNumber(value);
    if (value == 0) return "0";
    char buffer[64];
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string text = buffer;
    if (text.find('e') != std::string::npos) {
        // Oracle writes no exponent below 1e126; fixed notation keeps that.
        std::snprintf(buffer, sizeof buffer, "%.15f", value);
        text = buffer;
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    std::string out;
    // Only the point is translated; the minus sign and digits pass through as printed.
    for (char c : text) out += c == '.' ? kDecimal : c;
    // Oracle drops the zero before the separator: ",5", "-,5".
    if (out.starts_with(std::string("0") + kDecimal)) out.erase(0, 1);
    if (out.starts_with(std::string("-0") + kDecimal)) out.erase(1, 1);
    return out;
}

std::optional<std::string> formatOracleNumber(double value, std::string_view format) {
    return formatOracleNumber(value, format, kSessionCharacters);
}

// scaledDigits is read as a plain digit string whose last fractionDigits digits form the fraction;
// the sign comes from value. The digits are laid out right to left over the model's digit
// positions, then the decimal part, '$', FM trimming and the sign are added in that order.
std::optional<std::string> formatOracleNumber(double value, std::string_view format,
                                              NumericCharacters characters) {
    auto model = parseModel(format, characters);
    if (!model) return std::nullopt;
    NumberModel& m = *model;
    if (m.hex) return formatHex(value, m);
    if (m.exponent) return formatExponent(value, m);
    const int fractionDigits = static_cast<int>(m.fractionPart.size());
    std::string digits = scaledDigits(value, fractionDigits);
    // Pads so at least one integer digit exists: 0.05 with two fraction places gives "5", then
    // "005", split as "0" and "05".
    if (static_cast<int>(digits.size()) <= fractionDigits)
        digits.insert(0, static_cast<std::size_t>(fractionDigits + 1 - digits.size()), '0');
    std::string integerDigits = digits.substr(0, digits.size() - fractionDigits);
    const std::string fraction = digits.substr(digits.size() - fractionDigits);
    // The minus sign depends on the rounded digits, so -0.001 with "9D99" prints no minus.
    const bool negative = value < 0 && digits.find_first_not_of('0') != std::string::npos;

    int positions = 0;
    for (char c : m.integerPart) positions += (c == '9' || c == '0');
    // A zero integer part takes no position, so 0.5 fits "D99".
    if (integerDigits == "0") integerDigits.clear();
    if (static_cast<int>(integerDigits.size()) > positions) return overflow(m);

    // Zero-fill from the first 0 of the model; a zero integer part with no fraction still
    // shows its units digit.
    const auto firstZero = m.integerPart.find('0');
    int filled = 0;
    if (firstZero != std::string::npos) {
        for (std::size_t k = firstZero; k < m.integerPart.size(); ++k)
            filled += (m.integerPart[k] == '9' || m.integerPart[k] == '0');
    }
    // With no 0 in the model and no fraction, zero still shows one digit: 0 with "999" gives "
    // 0".
    if (integerDigits.empty() && fractionDigits == 0 && filled == 0) filled = 1;
    const int shown = std::max(static_cast<int>(integerDigits.size()), filled);
    integerDigits.insert(0, static_cast<std::size_t>(shown) - integerDigits.size(), '0');

    std::string body;
    int remaining = shown;
    int position = positions;
    // position counts down from positions to 1, so the rightmost slot takes the last digit. A
    // group character is printed only when a shown digit lies to its left: 1234 with "9G999G999"
    // gives "    1.234".
    for (char c : m.integerPart) {
        if (c == '9' || c == '0') {
            if (position <= remaining)
                body += integerDigits[integerDigits.size() - static_cast<std::size_t>(position)];
            else
                body += ' ';
            --position;
        } else {
            body += (position < remaining) ? c : ' ';
        }
    }
    // The fraction is written even when all zeros; only FM with a trailing 9 trims it below.
    if (m.decimalChar) body += m.decimalChar + fraction;
    if (m.dollar) {
        const auto first = body.find_first_not_of(' ');
        body.insert(first == std::string::npos ? body.size() : first, "$");
    }
    if (m.fillMode) {
        body.erase(0, std::min(body.size(), body.find_first_not_of(' ')));
        // Trims fraction zeros only when the model's last fraction position is 9: 1.5 with
        // "FM990D99" gives "1,5", with "FM990D00" "1,50", and 1 with "FM999D99" keeps the
        // separator as "1,".
        if (m.decimalChar && !m.fractionPart.empty() && m.fractionPart.back() == '9') {
            while (!body.empty() && body.back() == '0') body.pop_back();
        }
    }

    // The sign goes just before the first character shown.
    auto signBefore = [&](std::string out, char sign) {
        // The search starts at index 1 because index 0 is the reserved sign blank; the sign
        // replaces the blank just before the first shown character, or the last character when
        // nothing is shown: " " + "  12" becomes "  -12".
        const auto firstShown = out.find_first_not_of(' ', 1);
        out[firstShown == std::string::npos ? out.size() - 1 : firstShown - 1] = sign;
        return out;
    };
    std::string out;
    switch (m.sign) {
        case SignStyle::Default:
            out = negative ? signBefore(" " + body, '-') : " " + body;
            break;
        case SignStyle::LeadingS:
            out = signBefore(" " + body, negative ? '-' : '+');
            break;
        case SignStyle::TrailingS:
            // Trailing signs add no leading sign slot, so these forms are one character shorter on
            // the left.
            out = body + (negative ? '-' : '+');
            break;
        case SignStyle::TrailingMI:
            out = body + (negative ? '-' : ' ');
            break;
        case SignStyle::Brackets:
            // Brackets put '<' just before the number and '>' after it; a positive number gets a
            // blank in each place.
            out = negative ? signBefore(" " + body, '<') + ">" : " " + body + " ";
            break;
    }
    if (m.fillMode) {
        // FM removes padding on both sides, including the blanks kept for a positive sign.
        out.erase(0, std::min(out.size(), out.find_first_not_of(' ')));
        while (!out.empty() && out.back() == ' ') out.pop_back();
    }
    return out;
}

// Accepts optional whitespace around, an optional sign, digits with at most one kDecimal, and an
// optional exponent with at least one digit; the whole text must be used. Example "  -12,5 " gives
// -12.5 and ",5" gives 0.5, while "1.234" and "1e" give nullopt.
std::optional<double> parseOracleNumber(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    std::string plain;
    std::size_t i = 0;
    if (text[0] == '-' || text[0] == '+') plain += text[i++];
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            plain += c;
            digits = true;
        } else if (c == kDecimal && !point) {
            plain += '.';
            point = true;
        } else {
            break;
        }
    }
    // A sign or separator alone is not a number; the exponent cannot supply the digits.
    if (!digits) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) plain += text[i++];
        bool exponentDigits = false;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            plain += text[i++];
            exponentDigits = true;
        }
        if (!exponentDigits) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    return normalizeNumber(std::strtod(plain.c_str(), nullptr));
}

// Reads the model with the session separators. A bad model sets invalidFormat; any text mismatch
// leaves value empty, including blank text. Hex models take only hexadecimal digits and no sign.
// Otherwise the sign, '$', digits, group separators and the decimal character are taken in that
// order. Example "1.234,5" with "9G999D99" gives 1234.5.
NumberParse parseOracleNumber(std::string_view text, std::string_view format) {
    NumberParse out;
    const auto model = parseModel(format);
    if (!model) {
        out.invalidFormat = true;
        return out;
    }
    const NumberModel& m = *model;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return out;
    if (m.hex) {
        // The text may be no longer than the model's positions, leading zeros counted.
        if (text.size() > m.integerPart.size()) return out;
        unsigned long long n = 0;
        for (char c : text) {
            const int d = std::isdigit(static_cast<unsigned char>(c))
                              ? c - '0'
                              : (std::isxdigit(static_cast<unsigned char>(c))
                                     ? std::toupper(static_cast<unsigned char>(c)) - 'A' + 10
                                     : -1);
            if (d < 0) return out;
            n = n * 16 + static_cast<unsigned>(d);
        }
        out.value = static_cast<double>(n);
        return out;
    }
    bool negative = false;
    switch (m.sign) {
        case SignStyle::Default:
        case SignStyle::LeadingS:
            // Default allows an optional leading sign; LeadingS requires one.
            if (text.front() == '-' || text.front() == '+') {
                negative = text.front() == '-';
                text.remove_prefix(1);
            } else if (m.sign == SignStyle::LeadingS) {
                return out;
            }
            break;
        case SignStyle::TrailingS:
        case SignStyle::TrailingMI:
            // TrailingS requires a trailing '+' or '-'; MI only takes an optional trailing '-'.
            if (text.back() == '-' || (text.back() == '+' && m.sign == SignStyle::TrailingS)) {
                negative = text.back() == '-';
                text.remove_suffix(1);
            } else if (m.sign == SignStyle::TrailingS) {
                return out;
            }
            break;
        case SignStyle::Brackets:
            // Brackets are optional; without them the text is read as positive.
            if (text.size() >= 2 && text.front() == '<' && text.back() == '>') {
                negative = true;
                text = text.substr(1, text.size() - 2);
            }
            break;
    }
    if (m.dollar) {
        // '$' must follow the sign directly, as in "-$12" or "<$12>".
        if (text.empty() || text.front() != '$') return out;
        text.remove_prefix(1);
    }
    // Group separators are accepted only if the model has that character; they are skipped
    // wherever they fall in the integer digits, with no check of their position.
    const bool groupG = m.integerPart.find(kGroup) != std::string::npos;
    const bool groupComma = m.integerPart.find(',') != std::string::npos;
    int positions = 0;
    for (char c : m.integerPart) positions += (c == '9' || c == '0');
    std::string plain = negative ? "-" : "";
    int integerDigits = 0, fractionDigits = 0;
    bool inFraction = false;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            plain += c;
            (inFraction ? fractionDigits : integerDigits) += 1;
        } else if (!inFraction && m.decimalChar && c == m.decimalChar) {
            plain += '.';
            inFraction = true;
        } else if (!inFraction && ((groupG && c == kGroup) || (groupComma && c == ','))) {
            continue;
        } else {
            break;
        }
    }
    // With EEEE the integer digit count is not checked against the model's positions.
    if (m.exponent && i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        plain += 'e';
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) plain += text[i++];
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            plain += text[i++];
    } else if (integerDigits > positions) {
        return out;
    }
    // The whole text must be used, at least one digit read, and fraction digits may not exceed the
    // model's fraction positions.
    if (i != text.size() || integerDigits + fractionDigits == 0 ||
        fractionDigits > static_cast<int>(m.fractionPart.size()))
        return out;
    out.value = normalizeNumber(std::strtod(plain.c_str(), nullptr));
    return out;
}

}  // namespace korva::db::dialect
