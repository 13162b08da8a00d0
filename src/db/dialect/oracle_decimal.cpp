#include "db/dialect/oracle_decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace korva::db::dialect {

namespace {

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The decimal places of a value that has at most 15 significant digits, found without
// writing it out: v × 10^k lands within a few units of the last place on an integer.
// -1 when not found that way.
int quickPlaces(double value) {
    const double a = std::fabs(value);
    for (int k = 0; k <= kSignificantDigits; ++k) {
        const double scaled = a * kPowersOfTen[k];
        if (scaled >= 1e15) return -1;
        if (std::fabs(scaled - std::nearbyint(scaled)) <= scaled * 4e-16) return k;
    }
    return -1;
}

// round(value, places) when value × 10^places is well inside a double's integers: the
// division of an exact integer by an exact power of ten is the double nearest the decimal.
double quickRound(double value, int places) {
    if (places < 0 || places > 22) return std::nan("");
    const double scaled = value * kPowersOfTen[places];
    if (std::fabs(scaled) >= 4e15) return std::nan("");
    return std::round(scaled) / kPowersOfTen[places];
}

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
    // The common case in integers: the value's digits as one integer, cut at the place.
    if (const int known = quickPlaces(value); known >= 0) {
        if (places >= known) return value;
        if (known - places <= 18 && places >= -22) {
            const auto digits =
                static_cast<long long>(std::nearbyint(std::fabs(value) * kPowersOfTen[known]));
            long long divisor = 1;
            for (int k = 0; k < known - places; ++k) divisor *= 10;
            long long kept = digits / divisor;
            if (round && (digits % divisor) * 2 >= divisor) ++kept;
            const double out = places >= 0 ? static_cast<double>(kept) / kPowersOfTen[places]
                                           : static_cast<double>(kept) * kPowersOfTen[-places];
            return value < 0 ? -out : out;
        }
    }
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
    // Already within 15 significant digits: nothing to round.
    if (const int places = quickPlaces(value); places >= 0) {
        const double a = std::fabs(value);
        const int integerDigits = a < 1 ? 0 : static_cast<int>(std::floor(std::log10(a))) + 1;
        if (integerDigits + places <= kSignificantDigits) return quickRound(value, places);
    }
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
    if (const int places = quickPlaces(value); places >= 0) return places;
    const DecimalDigits d = decimalDigits(value);
    return std::max(0, static_cast<int>(d.digits.size()) - d.exponent - 1);
}

}  // namespace

double addDecimal(double a, double b) {
    const double sum = a + b;
    if (sum == std::trunc(sum) && a == std::trunc(a) && b == std::trunc(b))
        return normalizeNumber(sum);
    const int places = std::max(placesOf(a), placesOf(b));
    if (const double quick = quickRound(sum, places); !std::isnan(quick)) return quick;
    return roundDecimal(sum, places);
}

double multiplyDecimal(double a, double b) {
    const double product = a * b;
    if (a == std::trunc(a) && b == std::trunc(b)) return normalizeNumber(product);
    const int places = placesOf(a) + placesOf(b);
    if (const double quick = quickRound(product, places); !std::isnan(quick)) return quick;
    return roundDecimal(product, places);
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
