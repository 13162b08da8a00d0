#include "db/dialect/oracle_decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace korva::db::dialect {

namespace {

double fromDigits(bool negative, const std::string& digits, int exponent) {
    if (digits.empty()) return 0.0;
    // "0.DDDD" × 10^(exponent + 1)
    const std::string text =
        (negative ? "-0." : "0.") + digits + "e" + std::to_string(exponent + 1);
    double out = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

// Adds one unit at the last digit; may carry into a new leading digit.
void incrementDigits(std::string& digits, int& exponent) {
    for (std::size_t k = digits.size(); k-- > 0;) {
        if (digits[k] != '9') {
            ++digits[k];
            return;
        }
        digits[k] = '0';
    }
    digits.insert(digits.begin(), '1');
    ++exponent;
}

void stripTrailingZeros(std::string& digits) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

double cut(double value, int places, bool round) {
    if (!std::isfinite(value) || value == 0.0) return value;
    DecimalDigits d = decimalDigits(value);
    // Digits kept: those before the point plus the places after it.
    const long long keep = static_cast<long long>(d.exponent) + 1 + places;
    if (keep >= static_cast<long long>(d.digits.size())) return normalizeNumber(value);
    const bool negative = value < 0;
    if (keep < 0) return 0.0;
    const bool up = round && d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        if (d.digits.empty()) {
            // 0.5 at places 0 → 1: a one at the kept position.
            d.digits = "1";
            d.exponent = -places;
        } else {
            incrementDigits(d.digits, d.exponent);
        }
    }
    stripTrailingZeros(d.digits);
    return fromDigits(negative, d.digits, d.exponent);
}

}  // namespace

double normalizeNumber(double value) {
    if (!std::isfinite(value) || value == 0.0) return value;
    // Integers a double holds exactly stay as they are.
    if (std::fabs(value) <= 9007199254740992.0 && value == std::trunc(value)) return value;
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value,
                                 std::chars_format::scientific, kSignificantDigits - 1);
    double out = value;
    std::from_chars(buffer, r.ptr, out);
    return out;
}

DecimalDigits decimalDigits(double value) {
    DecimalDigits out;
    if (!std::isfinite(value) || value == 0.0) return out;
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(normalizeNumber(value)),
                                 std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(r.ptr - buffer));
    const auto e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.') out.digits += c;
    }
    out.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    stripTrailingZeros(out.digits);
    return out;
}

double roundDecimal(double value, int places) {
    return cut(value, places, true);
}

double truncDecimal(double value, int places) {
    return cut(value, places, false);
}

namespace {

// Decimal places of the value as written shortest (0.25 → 2, 1200 → 0).
int placesOf(double value) {
    if (value == 0 || value == std::trunc(value)) return 0;
    const DecimalDigits d = decimalDigits(value);
    return std::max(0, static_cast<int>(d.digits.size()) - d.exponent - 1);
}

}  // namespace

double addDecimal(double a, double b) {
    const double sum = a + b;
    if (sum == std::trunc(sum) && a == std::trunc(a) && b == std::trunc(b))
        return normalizeNumber(sum);
    return roundDecimal(sum, std::max(placesOf(a), placesOf(b)));
}

double multiplyDecimal(double a, double b) {
    const double product = a * b;
    if (a == std::trunc(a) && b == std::trunc(b)) return normalizeNumber(product);
    return roundDecimal(product, placesOf(a) + placesOf(b));
}

std::string scaledDigits(double value, int places) {
    const double rounded = roundDecimal(std::fabs(value), places);
    const DecimalDigits d = decimalDigits(rounded);
    if (d.digits.empty()) return "0";
    // rounded × 10^places is an integer: its digits followed by zeros.
    const long long integerDigits = static_cast<long long>(d.exponent) + 1 + places;
    if (integerDigits <= 0) return "0";
    std::string out = d.digits;
    if (static_cast<long long>(out.size()) < integerDigits)
        out.append(static_cast<std::size_t>(integerDigits) - out.size(), '0');
    out.resize(static_cast<std::size_t>(integerDigits));
    return out;
}

}  // namespace korva::db::dialect
