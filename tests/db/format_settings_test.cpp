/*
 * Checks the number and date text routines under the module's default settings, a decimal comma
 * with a point for thousands and day/month/year dates, and under settings passed explicitly.
 * Picture formats run as one parameterised suite over FloatCase rows; shortest-form output, number
 * parsing and date formatting and parsing are plain tests.
 */
#include "db/format_settings.h"

#include <gtest/gtest.h>

#include <limits>

#include "db/db_errors.h"

namespace korva::db {
namespace {

// One picture-format row: the format, the input value and the exact text FormatFloat must return.
struct FloatCase {
    const char* format;
    double value;
    const char* expected;
};

// Lets gtest show a failing row as its value and format rather than as raw bytes.
void PrintTo(const FloatCase& c, std::ostream* os) {
    *os << c.value << " as \"" << c.format << "\"";
}

class FormatFloatTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FormatFloatTest, FormatsWithModuleSettings) {
    const auto& c = GetParam();
    EXPECT_EQ(FormatFloat(c.format, c.value), c.expected) << c.format << " " << c.value;
}

// Worked rows: 999.999 under "R$###,###,##0.00" rounds to 1000 before grouping, giving
// "R$1.000,00"; a negative puts the sign before the literal prefix, "-R$1.500,00"; -0.001 rounds
// to zero and shows no sign. Halves round away from zero ("0": 2.5 → 3, -2.5 → -3), and 2.675 and
// 1.005, which lie just below the half in binary, still round up. ';' splits positive, negative
// (unsigned, "(5,00)") and zero sections, quoted text is literal, and an empty format gives the
// shortest form.
INSTANTIATE_TEST_SUITE_P(
    PictureFormats, FormatFloatTest,
    ::testing::Values(
        FloatCase{"##0.00", 0, "0,00"}, FloatCase{"##0.00", 12.5, "12,50"},
        FloatCase{"##0.00", 1234.567, "1234,57"}, FloatCase{"##0.00", -3.456, "-3,46"},
        FloatCase{"##0.00", 2.675, "2,68"}, FloatCase{"##0.00", 0.005, "0,01"},
        FloatCase{"##0.00", -0.001, "0,00"}, FloatCase{"R$###,###,##0.00", 0, "R$0,00"},
        FloatCase{"R$###,###,##0.00", 1234567.891, "R$1.234.567,89"},
        FloatCase{"R$###,###,##0.00", 999.999, "R$1.000,00"},
        FloatCase{"R$###,###,##0.00", -1500, "-R$1.500,00"},
        FloatCase{"R$###,###,##0.00", 1234567890123.0, "R$1.234.567.890.123,00"},
        FloatCase{",0.00", 0.5, "0,50"}, FloatCase{",0.00", 1234.5, "1.234,50"},
        FloatCase{",0.00", -1234567.125, "-1.234.567,13"}, FloatCase{"###,###,##0", 0, "0"},
        FloatCase{"###,###,##0", 1234567.5, "1.234.568"}, FloatCase{"###,###,##0", 999, "999"},
        FloatCase{"###,###,##0", -1000, "-1.000"},
        FloatCase{"###,###,##0.000", 1234.5, "1.234,500"},
        FloatCase{"###,###,##0.000", 0.0004, "0,000"},
        FloatCase{"###,###,##0.000", 0.0005, "0,001"}, FloatCase{"0", 2.5, "3"},
        FloatCase{"0", -2.5, "-3"}, FloatCase{"0", 0.4, "0"}, FloatCase{"0", 1234, "1234"},
        FloatCase{"0.00", 1.005, "1,01"}, FloatCase{"0.00", 7, "7,00"},
        FloatCase{"0.##", 1.5, "1,5"}, FloatCase{"0.##", 2, "2"}, FloatCase{"000", 7, "007"},
        FloatCase{"0.00;(0.00)", -5, "(5,00)"}, FloatCase{"0.00;-0.00;zero", 0, "zero"},
        FloatCase{"\"Peso: \"0.0 kg", 3.25, "Peso: 3,3 kg"}, FloatCase{"", 1.5, "1,5"},
        FloatCase{"", 2, "2"}, FloatCase{"", -0.25, "-0,25"}));

// 0.1 + 0.2 shows as "0,3", so the output is not full round-trip precision; large values switch to
// an exponent with a capital E.
TEST(FloatToStr, ShortestGeneralForm) {
    EXPECT_EQ(FloatToStr(1.5), "1,5");
    EXPECT_EQ(FloatToStr(0.1 + 0.2), "0,3");
    EXPECT_EQ(FloatToStr(100), "100");
    EXPECT_EQ(FloatToStr(1e20), "1E20");
}

// Default settings accept only the comma: a point is rejected even as a thousands separator.
// Surrounding spaces and a leading '+' are accepted; StrToFloat throws ConvertError where
// StrToFloatDef returns the fallback.
TEST(StrToFloat, UsesTheDecimalComma) {
    EXPECT_EQ(StrToFloat("1,5"), 1.5);
    EXPECT_EQ(StrToFloat(" -12 "), -12);
    EXPECT_EQ(StrToFloat("+3,25"), 3.25);
    EXPECT_FALSE(TryStrToFloat("1.5"));  // the point is no decimal separator here
    EXPECT_FALSE(TryStrToFloat("1.234,5"));
    EXPECT_FALSE(TryStrToFloat(""));
    EXPECT_FALSE(TryStrToFloat("abc"));
    EXPECT_FALSE(TryStrToFloat(","));
    EXPECT_THROW(StrToFloat("x"), ConvertError);
    EXPECT_EQ(StrToFloatDef("x", 0), 0);
}

// Settings passed in replace both separators for parsing and for formatting.
TEST(StrToFloat, FollowsChangedSettings) {
    FormatSettings dot;
    dot.decimalSeparator = '.';
    dot.thousandSeparator = ',';
    EXPECT_EQ(StrToFloat("1.5", dot), 1.5);
    EXPECT_EQ(FormatFloat(",0.00", 1234.5, dot), "1,234.50");
}

// DateTimeToStr drops the time at exactly midnight; in format patterns "mm" is the month and "nn"
// the minutes.
TEST(DateTexts, ShortDateAndTime) {
    const DateTime noon = DateTime::fromParts(2024, 1, 29, 12, 5, 9);
    const DateTime midnight = DateTime::fromParts(2024, 1, 29);
    EXPECT_EQ(DateToStr(noon), "29/01/2024");
    EXPECT_EQ(TimeToStr(noon), "12:05:09");
    EXPECT_EQ(DateTimeToStr(noon), "29/01/2024 12:05:09");
    EXPECT_EQ(DateTimeToStr(midnight), "29/01/2024");
    EXPECT_EQ(FormatDateTime("yymmdd", midnight), "240129");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", noon), "29/01/2024 12:05");
}

// Parsing accepts day/month/year with one-digit parts and two-digit years (24 → 2024), an optional
// time with or without seconds, and year-first text with dashes; day-first with dashes, 31
// February, 29 February of 2023 and hour 25 are rejected, while 29 February 2024 is accepted.
TEST(DateTexts, Parsing) {
    EXPECT_EQ(StrToDateTime("29/01/2024"), DateTime::fromParts(2024, 1, 29));
    EXPECT_EQ(StrToDateTime("29/01/2024 08:30"), DateTime::fromParts(2024, 1, 29, 8, 30));
    EXPECT_EQ(StrToDateTime("1/2/24 08:30:15"), DateTime::fromParts(2024, 2, 1, 8, 30, 15));
    EXPECT_EQ(StrToDateTime("2024-01-29 10:00:00"), DateTime::fromParts(2024, 1, 29, 10));
    EXPECT_FALSE(TryStrToDateTime("31/02/2024"));
    EXPECT_FALSE(TryStrToDateTime("29/02/2023"));
    EXPECT_TRUE(TryStrToDateTime("29/02/2024"));
    EXPECT_FALSE(TryStrToDateTime("29-01-2024"));
    EXPECT_FALSE(TryStrToDateTime("29/01/2024 25:00"));
    EXPECT_THROW(StrToDateTime("amanhã"), ConvertError);
}

}  // namespace
}  // namespace korva::db
