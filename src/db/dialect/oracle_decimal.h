#pragma once

// NUMBER values of the embedded database are doubles, but every result the ERP computes is
// held to 15 significant decimal digits, and rounding, truncation and formatting work on the
// decimal digits of the value, not on its binary approximation. So 0.1 + 0.2 is the very
// double of 0.3, TRUNC(19.99, 2) stays 19.99 and ROUND(1.005, 2) is 1.01, as Oracle's
// decimal NUMBER gives them, for every amount of up to 15 significant digits.

#include <string>

namespace korva::db::dialect {

inline constexpr int kSignificantDigits = 15;

// The value rounded to 15 significant decimal digits (integers up to 2^53 unchanged).
double normalizeNumber(double value);

// ROUND(value, places) / TRUNC(value, places) on the decimal digits; places may be negative.
// Rounding is half away from zero, as Oracle rounds NUMBER.
double roundDecimal(double value, int places);
double truncDecimal(double value, int places);

// a + b, a - b and a × b exact for decimal operands: the result is rounded to the decimal
// places the exact result has (the operands' places added, for a product), so that
// 100 - 99.99 is 0.01 and not the binary remainder.
double addDecimal(double a, double b);
double multiplyDecimal(double a, double b);

// The digits of round(|value| × 10^places) as an integer text, exact ("0" for zero).
std::string scaledDigits(double value, int places);

// The significant digits of |value| (no leading or trailing zeros; empty for zero) and
// the decimal exponent of the first one: 1234.5 → "12345", 3; 0.05 → "5", -2.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};
DecimalDigits decimalDigits(double value);

}  // namespace korva::db::dialect
