/*
 * Checks the Oracle formatting and parsing helpers on their own, without a database. It covers
 * numbers written through format models and as plain session text, decimal rounding and
 * arithmetic, number and date parsing, and the text functions SUBSTR, INSTR, TRIM and LIKE. The
 * conventions it expects are a comma decimal separator and a dot group separator.
 */
#include <gtest/gtest.h>

#include "db/dialect/oracle_date_format.h"
#include "db/dialect/oracle_decimal.h"
#include "db/dialect/oracle_number_format.h"
#include "db/dialect/oracle_text.h"

namespace korva::db::dialect {
namespace {

struct NumberCase {
    double value;
    const char* format;
    const char* expected;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.value << " as \"" << c.format << "\"";
}

class NumberFormat : public ::testing::TestWithParam<NumberCase> {};

// A model the formatter rejects, such as "X9", yields an empty result, which compares as
// "<invalid>".
TEST_P(NumberFormat, AsOracleWritesIt) {
    EXPECT_EQ(formatOracleNumber(GetParam().value, GetParam().format).value_or("<invalid>"),
              GetParam().expected);
}

// Without FM, a leading position is kept for the sign, so 5 with "09" gives " 05" and -5 gives
// "-05". 123 does not fit two digits, so the width fills with '#'. G and D print the session's '.'
// and ',', while a literal ',' in the model prints as written: -1234 with "9,999" gives "-1,234".
INSTANTIATE_TEST_SUITE_P(
    Models, NumberFormat,
    ::testing::Values(NumberCase{5, "09", " 05"}, NumberCase{12, "09", " 12"},
                      NumberCase{-5, "09", "-05"}, NumberCase{123, "09", "###"},
                      NumberCase{5, "999", "   5"}, NumberCase{0, "999", "   0"},
                      NumberCase{0.5, "990D00", "   0,50"}, NumberCase{0.5, "999.99", "    .50"},
                      NumberCase{1234.567, "9G999D99", " 1.234,57"},
                      NumberCase{234, "9G999", "   234"}, NumberCase{-1234, "9,999", "-1,234"},
                      NumberCase{5, "FM09", "05"}, NumberCase{1.5, "FM999D99", "1,5"},
                      NumberCase{5, "X9", "<invalid>"}));

// No zero is written before the comma, and 0.1 + 0.2 must print as ",3" with no binary noise.
TEST(NumberText, CommaDecimalSeparator) {
    EXPECT_EQ(oracleNumberText(12.5), "12,5");
    EXPECT_EQ(oracleNumberText(0.5), ",5");
    EXPECT_EQ(oracleNumberText(-0.25), "-,25");
    EXPECT_EQ(oracleNumberText(42), "42");
    EXPECT_EQ(oracleNumberText(0.1 + 0.2), ",3");
}

struct DecimalCase {
    double value;
    int places;
    double rounded;
    double truncated;
};

void PrintTo(const DecimalCase& c, std::ostream* os) {
    *os << c.value << " at " << c.places;
}

class DecimalRounding : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalRounding, WorksOnDecimalDigits) {
    EXPECT_EQ(roundDecimal(GetParam().value, GetParam().places), GetParam().rounded);
    EXPECT_EQ(truncDecimal(GetParam().value, GetParam().places), GetParam().truncated);
}

// Rounding works on the decimal digits, half away from zero: 1.005 becomes 1.01 even though it has
// no exact binary form, and -2.5 becomes -3. Negative places act left of the point, so 950 at -3
// rounds to 1000 but truncates to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalRounding,
    ::testing::Values(DecimalCase{19.99, 2, 19.99, 19.99}, DecimalCase{1.005, 2, 1.01, 1.0},
                      DecimalCase{9.995, 2, 10.0, 9.99}, DecimalCase{-2.5, 0, -3.0, -2.0},
                      DecimalCase{0.5, 0, 1.0, 0.0}, DecimalCase{0.05, 0, 0.0, 0.0},
                      DecimalCase{1234.5678, -2, 1200.0, 1200.0}, DecimalCase{950, -3, 1000.0, 0.0},
                      DecimalCase{49, -2, 0.0, 0.0}, DecimalCase{1e20, 2, 1e20, 1e20},
                      DecimalCase{123.456, 10, 123.456, 123.456}, DecimalCase{0, 2, 0.0, 0.0}));

// Results are compared with ==, so each must land on the exact double nearest the decimal answer.
// decimalDigits(0.05) splits into digits "5" and exponent -2, meaning 5 × 10^-2.
TEST(DecimalArithmetic, ExactForDecimalOperands) {
    EXPECT_EQ(addDecimal(0.1, 0.2), 0.3);
    EXPECT_EQ(addDecimal(100, -99.99), 0.01);
    EXPECT_EQ(addDecimal(1e15, 1), 1e15 + 1);
    EXPECT_EQ(multiplyDecimal(19.99, 3), 59.97);
    EXPECT_EQ(multiplyDecimal(1.1, 1.1), 1.21);
    EXPECT_EQ(normalizeNumber(0.1 + 0.7), 0.8);
    EXPECT_EQ(scaledDigits(1.005, 2), "101");
    EXPECT_EQ(scaledDigits(0.004, 2), "0");
    EXPECT_EQ(decimalDigits(0.05).digits, "5");
    EXPECT_EQ(decimalDigits(0.05).exponent, -2);
}

TEST(NumberParse, SessionDecimalComma) {
    EXPECT_EQ(parseOracleNumber(" 12,5 "), 12.5);
    // Without a format, the session's ',' is the only separator a number may have.
    EXPECT_FALSE(parseOracleNumber("12.5"));
    EXPECT_FALSE(parseOracleNumber("1.234,5"));
    EXPECT_FALSE(parseOracleNumber("1,234.5"));
    EXPECT_EQ(parseOracleNumber("1,5E2"), 150);
    EXPECT_EQ(parseOracleNumber("-3"), -3);
    EXPECT_FALSE(parseOracleNumber("abc"));
    EXPECT_FALSE(parseOracleNumber(""));
    EXPECT_FALSE(parseOracleNumber("inf"));
}

// Lower-case elements work too. hh gives the 12-hour clock, so 14 becomes 02, and MON gives "FEV".
// Parsing accepts a single-digit day and month but rejects an impossible date or trailing text,
// and stored dates must be ISO with a space.
TEST(DateFormat, FormatsAndParses) {
    const DateTime d = DateTime::fromParts(2024, 2, 9, 14, 5, 7);
    EXPECT_EQ(formatOracleDate(d, "DD/MM/YYYY HH24:MI:SS"), "09/02/2024 14:05:07");
    EXPECT_EQ(formatOracleDate(d, "dd/mm/yy hh:mi"), "09/02/24 02:05");
    EXPECT_EQ(formatOracleDate(d, "DD/MON/YYYY"), "09/FEV/2024");
    EXPECT_FALSE(formatOracleDate(d, "DD/XX/YYYY"));
    EXPECT_EQ(parseOracleDate("09/02/2024 14:05:07", "DD/MM/YYYY HH24:MI:SS"), d);
    EXPECT_EQ(parseOracleDate("9/2/2024", "DD/MM/YYYY"), DateTime::fromParts(2024, 2, 9));
    EXPECT_FALSE(parseOracleDate("30/02/2024", "DD/MM/YYYY"));
    EXPECT_FALSE(parseOracleDate("09/02/2024x", "DD/MM/YYYY"));
    EXPECT_EQ(parseStoredDate("2024-02-09 14:05:07"), d);
    EXPECT_FALSE(parseStoredDate("2024-02-09T14"));
    EXPECT_FALSE(parseStoredDate("Beta"));
}

// Positions count characters, not bytes, so "ã" in "ação" is at 3. A negative start counts from
// the end, and INSTR from -1 searches backwards, finding the second comma at 4. A zero length
// gives an empty result.
TEST(Text, SubstrInstrTrimLike) {
    EXPECT_EQ(oracleSubstr("abcdef", 2, 3), "bcd");
    EXPECT_EQ(oracleSubstr("abcdef", -2, std::nullopt), "ef");
    EXPECT_FALSE(oracleSubstr("abc", 1, 0));
    EXPECT_EQ(oracleInstr("a,b,c", ",", 1, 2), 4);
    EXPECT_EQ(oracleInstr("a,b,c", ",", -1, 1), 4);
    EXPECT_EQ(oracleInstr("ação", "ã", 1, 1), 3);
    EXPECT_EQ(oracleTrim("xxaxx", "x", TrimSide::Leading), "axx");
    EXPECT_TRUE(oracleLike("A%", "Alfa", std::nullopt));
    EXPECT_FALSE(oracleLike("a%", "Alfa", std::nullopt));
    EXPECT_TRUE(oracleLike("_ção", "ação", std::nullopt));
    EXPECT_TRUE(oracleLike("10!%", "10%", U'!'));
    EXPECT_FALSE(oracleLike("10!%", "100", U'!'));
}

}  // namespace
}  // namespace korva::db::dialect
