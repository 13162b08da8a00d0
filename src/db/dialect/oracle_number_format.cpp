#include "db/dialect/oracle_number_format.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace korva::db::dialect {

namespace {

constexpr char kDecimal = ',';
constexpr char kGroup = '.';

struct NumberModel {
    bool fillMode = false;     // FM: no padding blanks, no trailing zeros of 9 positions
    std::string integerPart;   // '9', '0' and group characters, left of the decimal point
    char decimalChar = 0;      // 0 when the model has none
    std::string fractionPart;  // '9' and '0'
};

std::optional<NumberModel> parseModel(std::string_view format) {
    NumberModel m;
    std::size_t i = 0;
    if (format.size() >= 2 && std::toupper(static_cast<unsigned char>(format[0])) == 'F' &&
        std::toupper(static_cast<unsigned char>(format[1])) == 'M') {
        m.fillMode = true;
        i = 2;
    }
    for (; i < format.size(); ++i) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(format[i])));
        if (c == '9' || c == '0') {
            (m.decimalChar ? m.fractionPart : m.integerPart) += c;
        } else if ((c == 'D' || c == '.') && !m.decimalChar) {
            m.decimalChar = c == 'D' ? kDecimal : '.';
        } else if ((c == 'G' || c == ',') && !m.decimalChar) {
            m.integerPart += c == 'G' ? kGroup : ',';
        } else {
            return std::nullopt;
        }
    }
    return m;
}

}  // namespace

std::string oracleNumberText(double value) {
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
    for (char c : text) out += c == '.' ? kDecimal : c;
    // Oracle drops the zero before the separator: ",5", "-,5".
    if (out.starts_with(std::string("0") + kDecimal)) out.erase(0, 1);
    if (out.starts_with(std::string("-0") + kDecimal)) out.erase(1, 1);
    return out;
}

std::optional<std::string> formatOracleNumber(double value, std::string_view format) {
    const auto model = parseModel(format);
    if (!model) return std::nullopt;
    const NumberModel& m = *model;
    const int fractionDigits = static_cast<int>(m.fractionPart.size());
    const double scaled = std::round(std::fabs(value) * std::pow(10.0, fractionDigits));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", scaled);
    std::string digits = buffer;
    if (static_cast<int>(digits.size()) <= fractionDigits)
        digits.insert(0, static_cast<std::size_t>(fractionDigits + 1 - digits.size()), '0');
    std::string integerDigits = digits.substr(0, digits.size() - fractionDigits);
    const std::string fraction = digits.substr(digits.size() - fractionDigits);
    const bool negative = value < 0 && scaled != 0;

    int positions = 0;
    for (char c : m.integerPart) positions += (c == '9' || c == '0');
    if (integerDigits == "0") integerDigits.clear();
    if (static_cast<int>(integerDigits.size()) > positions)
        return std::string(format.size() + 1, '#');

    // Zero-fill from the first 0 of the model; a zero integer part with no fraction still
    // shows its units digit.
    const auto firstZero = m.integerPart.find('0');
    int filled = 0;
    if (firstZero != std::string::npos) {
        for (std::size_t k = firstZero; k < m.integerPart.size(); ++k)
            filled += (m.integerPart[k] == '9' || m.integerPart[k] == '0');
    }
    if (integerDigits.empty() && fractionDigits == 0 && filled == 0) filled = 1;
    const int shown = std::max(static_cast<int>(integerDigits.size()), filled);
    integerDigits.insert(0, static_cast<std::size_t>(shown) - integerDigits.size(), '0');

    std::string body;
    int remaining = shown;
    int position = positions;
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
    if (m.decimalChar) body += m.decimalChar + fraction;

    std::string out = " " + body;
    const auto firstShown = out.find_first_not_of(' ');
    if (negative) out[firstShown == std::string::npos ? out.size() - 1 : firstShown - 1] = '-';
    if (m.fillMode) {
        const auto begin = out.find_first_not_of(' ');
        out = begin == std::string::npos ? std::string() : out.substr(begin);
        if (m.decimalChar && !m.fractionPart.empty() && m.fractionPart.back() == '9') {
            while (!out.empty() && out.back() == '0') out.pop_back();
        }
    }
    return out;
}

std::optional<double> parseOracleNumber(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    const auto lastComma = text.rfind(',');
    const auto lastPoint = text.rfind('.');
    char decimal = 0;
    if (lastComma != std::string_view::npos && lastPoint != std::string_view::npos)
        decimal = lastComma > lastPoint ? ',' : '.';
    else if (lastComma != std::string_view::npos)
        decimal = text.find(',') == lastComma ? ',' : 0;
    else if (lastPoint != std::string_view::npos)
        decimal = text.find('.') == lastPoint ? '.' : 0;
    std::string plain;
    for (char c : text) {
        if (c == decimal)
            plain += '.';
        else if (c == ',' || c == '.')
            continue;  // group separator
        else
            plain += c;
    }
    char* end = nullptr;
    const double value = std::strtod(plain.c_str(), &end);
    if (end == plain.c_str() || *end != '\0') return std::nullopt;
    for (char c : plain) {
        // strtod would take "inf", "nan" and hexadecimal forms.
        if (std::isalpha(static_cast<unsigned char>(c)) && c != 'e' && c != 'E')
            return std::nullopt;
    }
    return value;
}

}  // namespace korva::db::dialect
