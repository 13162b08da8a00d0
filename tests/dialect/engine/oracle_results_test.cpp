// Oracle expressions with the results Oracle documents for a session with the ERP's formats
// (NLS_NUMERIC_CHARACTERS ',.', NLS_DATE_FORMAT 'DD/MM/YYYY HH24:MI:SS', Brazilian
// Portuguese names), run through the stand-in server. An expected "ORA-nnnnn" is the error
// the statement must fail with. {Y} and {M} stand for the current year and month.

#include <gtest/gtest.h>

#include <ctime>
#include <map>

#include "oracle_session.h"

namespace korva::dialect_engine {
namespace {

// One case of the parameterised suites below. Expected texts join columns with "|" and rows with
// ";", and show a null as "<null>"; an empty text is what a statement without rows, such as a
// block, returns.
struct OracleCase {
    // statementOf decides how this runs: text starting with one of its lower-case keywords is sent
    // as is, anything else is wrapped as "select <sql> from dual".
    const char* sql;  // a whole SELECT, or an expression selected from DUAL
    // Either the exact result, possibly holding the {Y} and {M} marks, or an error whose
    // nine-character code is compared with the start of the result.
    const char* expected;
    // On PostgreSQL, when it differs: the error that refuses a construct the server cannot
    // compute as Oracle does (never a wrong result).
    const char* onPostgres = nullptr;
};

// The PostgreSQL text replaces the common one only when main selected that engine and the case has
// one; a null onPostgres falls back to expected on every engine.
std::string expectedOf(const OracleCase& c) {
    return engine() == Engine::Postgres && c.onPostgres ? c.onPostgres : c.expected;
}

// Lets gtest name a failing parameter by its SQL text instead of printing the struct's bytes.
void PrintTo(const OracleCase& c, std::ostream* os) {
    *os << c.sql;
}

// The prefix check is case-sensitive and needs the trailing blank, so "SELECT 1 FROM DUAL" would
// be wrapped again; "7 / 2" becomes "select 7 / 2 from dual". rfind with position 0 only tests the
// start.
std::string statementOf(const std::string& sql) {
    for (const char* statement : {"select ", "with ", "merge ", "declare ", "begin "}) {
        if (sql.rfind(statement, 0) == 0) return sql;
    }
    return "select " + sql + " from dual";
}

// Puts the current year and month into expected texts, so cases whose result defaults to today's
// year or month keep holding. With tm_year 124 and tm_mon 0 the marks become "2024" and "01".
std::string withCurrentDate(std::string text) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills local in place; tm_year counts from 1900 and tm_mon from 0, hence the
    // additions below.
    localtime_r(&now, &local);
    // Sixteen bytes hold any int printed with %04d or %02d, and snprintf would cut rather than
    // overrun.
    char year[16], month[16];
    std::snprintf(year, sizeof year, "%04d", local.tm_year + 1900);
    std::snprintf(month, sizeof month, "%02d", local.tm_mon + 1);
    // Both marks are three characters, the length passed to replace; find restarts from the start
    // after each replacement, which ends because digits cannot form a new mark.
    for (auto [mark, value] : {std::pair{"{Y}", year}, std::pair{"{M}", month}}) {
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark))
            text.replace(at, 3, value);
    }
    return text;
}

// Every INSTANTIATE below adds its values to this one test; the first argument of each becomes the
// prefix of the generated test names.
class OracleResults : public ::testing::TestWithParam<OracleCase> {};

// An expected error compares only the first nine characters of what run returns, "ORA-" and five
// digits, so "1 / 0" passes when the result starts "ORA-01476" whatever message follows; any other
// result must match exactly.
TEST_P(OracleResults, AsOracleDocumentsThem) {
    const std::string expected = withCurrentDate(expectedOf(GetParam()));
    // One session serves every case in the run, so changes OracleWrites makes to destino are seen
    // by later tests.
    const std::string got = OracleSession::shared().run(statementOf(GetParam().sql));
    if (expected.rfind("ORA-", 0) == 0) {
        EXPECT_EQ(got.substr(0, 9), expected) << got;
    } else {
        EXPECT_EQ(got, expected);
    }
}

// Dates used below: 09/02/2024 14:05:07 is a Friday; 17/08/2024 15:45:30 a Saturday.
#define D1 "TO_DATE('09/02/2024 14:05:07','DD/MM/YYYY HH24:MI:SS')"
// D2 falls past the middle of its month, quarter and year, which the ROUND cases use: 'MM' goes up
// to 01/09, 'Q' to 01/10 and 'YYYY' to 01/01/2025, while TRUNC goes down to 01/08, 01/07 and
// 01/01/2024.
#define D2 "TO_DATE('17/08/2024 15:45:30','DD/MM/YYYY HH24:MI:SS')"
// A date (and a number, a text) coming from a column rather than from an expression.
#define COLS                                                                           \
    " from (select TO_DATE('31/01/2024','DD/MM/YYYY') d, TO_DATE('15/01/2024 12:00', " \
    "'DD/MM/YYYY HH24:MI') e, 7 n, '5' t, CAST(NULL AS NUMBER) z from dual)"

// Numbers print with the session's comma and no zero before a fraction, so 1/8 shows ",125".
// Arithmetic is decimal: 0.1 + 0.2 equals 0.3, which binary doubles would miss, and
// 9000000000000000000 * 10 passes the 64-bit range yet prints in full. Any null operand gives
// null, even NULL / 0, while 1 / 0 fails. The COLS cases take values from a subquery: t is the
// text '5', so t * n is 35 and n / t is 7 / 5 = 1,4.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, OracleResults,
    ::testing::Values(
        OracleCase{"7 / 2", "3,5"}, OracleCase{"-7 / 2", "-3,5"},
        OracleCase{"ROUND(10 / 3, 2)", "3,33"}, OracleCase{"10 / 4 * 2", "5"},
        OracleCase{"100 / 10 / 5", "2"}, OracleCase{"1 / 8", ",125"}, OracleCase{"0.1 + 0.2", ",3"},
        OracleCase{"CASE WHEN 0.1 + 0.2 = 0.3 THEN 'S' ELSE 'N' END", "S"},
        OracleCase{"19.99 * 3", "59,97"}, OracleCase{"1.1 * 1.1", "1,21"},
        OracleCase{"100 - 99.99", ",01"}, OracleCase{"0.3 - 0.1", ",2"},
        OracleCase{"2 * 3 + 4", "10"}, OracleCase{"2 + 3 * 4", "14"},
        OracleCase{"(2 + 3) * 4", "20"}, OracleCase{"10 - 2 - 3", "5"}, OracleCase{"- 5 + 3", "-2"},
        OracleCase{"-(2 - 5)", "3"}, OracleCase{"- -4", "4"}, OracleCase{"5 + NULL", "<null>"},
        OracleCase{"NULL * 3", "<null>"}, OracleCase{"NULL / 0", "<null>"},
        OracleCase{"1 / 0", "ORA-01476"}, OracleCase{"0 / 5", "0"}, OracleCase{"1e3 + 1", "1001"},
        OracleCase{"9000000000000000000 * 10", "90000000000000000000"},
        OracleCase{"select n / 2, n * 1.5, n - 10" COLS, "3,5|10,5|-3"},
        OracleCase{"select z + 1, z / 0" COLS, "<null>|<null>"},
        OracleCase{"select t + 1, t * n, n / t" COLS, "6|35|1,4"}));

// Text meeting a number converts to a number with the session's comma: '2,5' * 2 is 5, '2.5'
// fails, surrounding blanks pass. Two texts compare by characters, so '10' > '9' is false, while
// '9' > 10 converts and is false numerically. GREATEST takes its first argument's type, so
// GREATEST(2, '10') is 10. A number becomes text before LPAD, 7.5 giving "007,5". The empty text
// is null, so NVL('', 'x') is x, yet || skips a null unless both sides are null. Text compared
// with a date column converts by the session's date format.
INSTANTIATE_TEST_SUITE_P(
    ImplicitConversion, OracleResults,
    ::testing::Values(
        OracleCase{"'5' + 1", "6"}, OracleCase{"'2,5' * 2", "5"}, OracleCase{"' 7 ' + 1", "8"},
        OracleCase{"'-3' - 1", "-4"}, OracleCase{"'abc' + 1", "ORA-01722"},
        OracleCase{"'2.5' * 2", "ORA-01722"}, OracleCase{"1 - 'x'", "ORA-01722"},
        OracleCase{"CASE WHEN 1 = '1' THEN 'S' ELSE 'N' END", "S"},
        OracleCase{"CASE WHEN '9' > 10 THEN 'S' ELSE 'N' END", "N"},
        OracleCase{"CASE WHEN 10 >= '9' THEN 'S' ELSE 'N' END", "S"},
        OracleCase{"CASE WHEN '10' > '9' THEN 'S' ELSE 'N' END", "N"},
        OracleCase{"CASE WHEN 1 = 'a' THEN 'S' ELSE 'N' END", "ORA-01722"},
        OracleCase{"CASE WHEN " D1 " > '01/01/2024' THEN 'S' ELSE 'N' END", "S"},
        OracleCase{"CASE WHEN " D1 " < '01/01/2024' THEN 'S' ELSE 'N' END", "N"},
        OracleCase{"DECODE(1, '1', 'sim', 'não')", "sim"},
        OracleCase{"DECODE('1', 1, 'sim', 'não')", "sim"},
        OracleCase{"DECODE(NULL, NULL, 'nulo', 'outro')", "nulo"},
        OracleCase{"DECODE(2, 1, 'um', 2, 'dois')", "dois"},
        OracleCase{"DECODE(3, 1, 'um')", "<null>"},
        OracleCase{"DECODE(3, 1, 'um', 'outro')", "outro"},
        OracleCase{"DECODE(1, 1, 10, '20') + 1", "11"}, OracleCase{"NVL(NULL, 5) + 1", "6"},
        OracleCase{"NVL('', 'x')", "x"}, OracleCase{"NVL2(NULL, 1, 2)", "2"},
        OracleCase{"NVL2('a', 1, 2)", "1"}, OracleCase{"GREATEST(1, 5, 3)", "5"},
        OracleCase{"LEAST(4, 2, 8)", "2"}, OracleCase{"GREATEST(1, NULL, 3)", "<null>"},
        OracleCase{"GREATEST('a', 'b')", "b"}, OracleCase{"GREATEST(2, '10')", "10"},
        OracleCase{"LEAST('abc', 'abd')", "abc"}, OracleCase{"COALESCE(NULL, NULL, 3)", "3"},
        OracleCase{"NULLIF(1, 1)", "<null>"}, OracleCase{"NULLIF(1, 2)", "1"},
        OracleCase{"SUBSTR(12345, 2, 2)", "23"}, OracleCase{"LENGTH(1234)", "4"},
        OracleCase{"LPAD(7.5, 5, '0')", "007,5"},
        OracleCase{"UPPER(TO_DATE('09/02/2024','DD/MM/YYYY'))", "09/02/2024 00:00:00"},
        OracleCase{"'n' || 1.5", "n1,5"}, OracleCase{"1 || 2", "12"},
        OracleCase{"'a' || NULL || 'b'", "ab"}, OracleCase{"NULL || NULL", "<null>"},
        OracleCase{"'' || ''", "<null>"},
        OracleCase{"CASE WHEN 1 = 1 THEN 'x' END || -0.5", "x-,5"},
        OracleCase{"'Data: ' || TO_DATE('09/02/2024','DD/MM/YYYY')", "Data: 09/02/2024 00:00:00"},
        OracleCase{"select 'v' || d" COLS, "v31/01/2024 00:00:00"},
        OracleCase{"select count(*)" COLS " where d = '31/01/2024'", "1"},
        OracleCase{"select count(*)" COLS " where '01/01/2024' < d and e < '16/01/2024'", "1"},
        OracleCase{"select count(*)" COLS " where d > '31/01/2024 00:00:01'", "0"},
        OracleCase{"select count(*)" COLS " where d = 'amanhã'", "ORA-01858"},
        OracleCase{"select count(*)" COLS " where n = '7' and t = 5 and n > '10'", "0"},
        OracleCase{"select count(*)" COLS " where n = '7,0' and t = '5'", "1"},
        OracleCase{"select count(*)" COLS " where n = 'sete'", "ORA-01722"},
        // PostgreSQL converts the text once for the whole query, not row by row: it fails
        // where no row has a number to compare.
        OracleCase{"select count(*)" COLS " where z = 'x'", "0", "ORA-01722"}));

// ROUND takes halves away from zero on exact decimals: ROUND(-2.5) is -3 and ROUND(1.005, 2) is
// 1,01. A negative place count rounds left of the point, ROUND(1250, -2) being 1300 and ROUND(49,
// -2) 0; a fractional one is cut, 4.9 acting as 4. MOD(7, 0) returns 7 rather than failing, and
// the result takes the dividend's sign: MOD(-11, 4) is -3, MOD(11, -4) is 3. Text such as '2,45'
// converts with the session comma before rounding.
INSTANTIATE_TEST_SUITE_P(
    Rounding, OracleResults,
    ::testing::Values(OracleCase{"TRUNC(19.99, 2)", "19,99"}, OracleCase{"ROUND(1.005, 2)", "1,01"},
                      OracleCase{"ROUND(0.285, 2)", ",29"}, OracleCase{"ROUND(2.5)", "3"},
                      OracleCase{"ROUND(-2.5)", "-3"}, OracleCase{"ROUND(0.5)", "1"},
                      OracleCase{"ROUND(-0.5)", "-1"}, OracleCase{"ROUND(1234.5678, -2)", "1200"},
                      OracleCase{"ROUND(1250, -2)", "1300"},
                      OracleCase{"ROUND(1234.5678, 2)", "1234,57"},
                      OracleCase{"ROUND(15.193, 1)", "15,2"}, OracleCase{"ROUND(999.5)", "1000"},
                      OracleCase{"ROUND(49, -2)", "0"}, OracleCase{"ROUND(50, -2)", "100"},
                      OracleCase{"TRUNC(1234.5678, -2)", "1200"}, OracleCase{"TRUNC(-1.99)", "-1"},
                      OracleCase{"TRUNC(15.79, 1)", "15,7"}, OracleCase{"TRUNC(0.129, 2)", ",12"},
                      OracleCase{"ROUND(NULL)", "<null>"}, OracleCase{"ROUND(1.5, NULL)", "<null>"},
                      OracleCase{"ROUND('2,45', 1)", "2,5"},
                      OracleCase{"ROUND(1.23456789, 4.9)", "1,2346"}, OracleCase{"MOD(7, 0)", "7"},
                      OracleCase{"MOD(11, 4)", "3"}, OracleCase{"MOD(-11, 4)", "-3"},
                      OracleCase{"MOD(11, -4)", "3"}, OracleCase{"MOD(-11, -4)", "-3"},
                      OracleCase{"MOD(7.5, 2)", "1,5"}, OracleCase{"MOD(NULL, 2)", "<null>"},
                      OracleCase{"MOD(0.3, 0.1)", "0"}, OracleCase{"ABS(-3.5)", "3,5"},
                      OracleCase{"SIGN(-2)", "-1"}, OracleCase{"SIGN(0)", "0"},
                      OracleCase{"FLOOR(-1.5)", "-2"}, OracleCase{"CEIL(1.2)", "2"},
                      OracleCase{"CEIL(-1.2)", "-1"}, OracleCase{"POWER(2, 10)", "1024"},
                      OracleCase{"FLOOR(0.1 * 3 * 10)", "3"}));

// A mask keeps a leading position for the sign, hence " 1,01" and " 0"; FM drops that padding and
// trailing zeros, giving "1.234,5" and "100,". G and D take the session's '.' and ',', while a
// literal '.' in the mask is the decimal point. A value too wide prints '#' over the mask's width
// plus one: '999' gives "####", '99.99' gives six. PR wraps negatives in angle brackets and pads
// positives with blanks; S and MI place the sign. TO_NUMBER reads these masks back, and without a
// mask rejects '1.234' since the session's decimal is the comma.
INSTANTIATE_TEST_SUITE_P(
    NumberMasks, OracleResults,
    ::testing::Values(
        OracleCase{"TO_CHAR(1.005, '9D99')", " 1,01"},
        OracleCase{"TO_CHAR(1234.5, '9G999D99')", " 1.234,50"},
        OracleCase{"TO_CHAR(-1234.5, '9G999D99')", "-1.234,50"},
        OracleCase{"TO_CHAR(1234.5, 'FM9G999D99')", "1.234,5"},
        OracleCase{"TO_CHAR(100, 'FM999D99')", "100,"},
        OracleCase{"TO_CHAR(0.5, '990D00')", "   0,50"},
        OracleCase{"TO_CHAR(0, '99D99')", "   ,00"}, OracleCase{"TO_CHAR(0, '9')", " 0"},
        OracleCase{"TO_CHAR(12, '099')", " 012"}, OracleCase{"TO_CHAR(12345, '999')", "####"},
        OracleCase{"TO_CHAR(1234.5, '99.99')", "######"}, OracleCase{"TO_CHAR(5, 'S9')", "+5"},
        OracleCase{"TO_CHAR(-5, 'S9')", "-5"}, OracleCase{"TO_CHAR(5, '9S')", "5+"},
        OracleCase{"TO_CHAR(-5, '9S')", "5-"}, OracleCase{"TO_CHAR(-5, '9MI')", "5-"},
        OracleCase{"TO_CHAR(5, '9MI')", "5 "}, OracleCase{"TO_CHAR(5, 'FM9MI')", "5"},
        OracleCase{"TO_CHAR(-5, '9PR')", "<5>"}, OracleCase{"TO_CHAR(5, '9PR')", " 5 "},
        OracleCase{"TO_CHAR(-12.5, 'FM99D9PR')", "<12,5>"},
        OracleCase{"TO_CHAR(1234.5, '9.9EEEE')", "  1.2E+03"},
        OracleCase{"TO_CHAR(-0.00012, '9.99EEEE')", " -1.20E-04"},
        OracleCase{"TO_CHAR(9.96, '9.9EEEE')", "  1.0E+01"},
        OracleCase{"TO_CHAR(255, 'XX')", " FF"}, OracleCase{"TO_CHAR(255, 'xxx')", "  ff"},
        OracleCase{"TO_CHAR(10, '0X')", " 0A"}, OracleCase{"TO_CHAR(256, 'XX')", "###"},
        OracleCase{"TO_CHAR(255, 'FMXXXX')", "FF"}, OracleCase{"TO_CHAR(-1, 'XX')", "###"},
        OracleCase{"TO_CHAR(12, '$99')", " $12"}, OracleCase{"TO_CHAR(12.5)", "12,5"},
        OracleCase{"TO_CHAR(0.5)", ",5"}, OracleCase{"TO_CHAR(-0.25)", "-,25"},
        OracleCase{"TO_CHAR(5, 'BAD')", "ORA-01481"}, OracleCase{"TO_CHAR(NULL, '99')", "<null>"},
        OracleCase{"TO_CHAR('12', '999')", "  12"}, OracleCase{"TO_CHAR('x', '999')", "ORA-01722"},
        OracleCase{"TO_NUMBER('1.234', '9G999')", "1234"},
        OracleCase{"TO_NUMBER('1.234,56', '9G999D99')", "1234,56"},
        OracleCase{"TO_NUMBER('1,234.56', '9,999.99')", "1234,56"},
        OracleCase{"TO_NUMBER('1234,5')", "1234,5"}, OracleCase{"TO_NUMBER(' 12 ')", "12"},
        OracleCase{"TO_NUMBER('1.234')", "ORA-01722"}, OracleCase{"TO_NUMBER('abc')", "ORA-01722"},
        OracleCase{"TO_NUMBER('12345', '999')", "ORA-01722"},
        OracleCase{"TO_NUMBER('1.234,5', '9G999')", "ORA-01722"},
        OracleCase{"TO_NUMBER('FF', 'XX')", "255"}, OracleCase{"TO_NUMBER('<5>', '9PR')", "-5"},
        OracleCase{"TO_NUMBER('5-', '9MI')", "-5"}, OracleCase{"TO_NUMBER('-12', 'S99')", "-12"},
        OracleCase{"TO_NUMBER('$12', '$99')", "12"}, OracleCase{"TO_NUMBER('1,5E3')", "1500"},
        OracleCase{"TO_NUMBER(NULL)", "<null>"}, OracleCase{"TO_NUMBER('')", "<null>"},
        OracleCase{"TO_NUMBER('1', 'Z9')", "ORA-01481"}));

// A date plus a number adds days, fractions included: 1/24 is an hour, 1.5 a day and twelve hours,
// and '2' converts first. Two dates subtract to days, so 18:00 less midnight is ,75. Date plus
// date, number minus date and date times a number are refused. In COLS, d is 31/01/2024 00:00 and
// e 15/01/2024 12:00, so d - e is 15,5, (d - e) * 24 is 372 and TRUNC(e) - d is -16. The date type
// must survive NVL, GREATEST, CASE and DECODE for + 1 to add a day; going past 31/12/9999 fails.
INSTANTIATE_TEST_SUITE_P(
    DateArithmetic, OracleResults,
    ::testing::Values(
        OracleCase{"TO_DATE('01/01/2024','DD/MM/YYYY') + 1/24", "01/01/2024 01:00:00"},
        OracleCase{"TO_DATE('01/01/2024','DD/MM/YYYY') + 1.5", "02/01/2024 12:00:00"},
        OracleCase{"TO_DATE('01/01/2024','DD/MM/YYYY') + 1/86400", "01/01/2024 00:00:01"},
        OracleCase{"TO_DATE('01/03/2024','DD/MM/YYYY') - 1", "29/02/2024 00:00:00"},
        OracleCase{"TO_DATE('01/03/2023','DD/MM/YYYY') - 1", "28/02/2023 00:00:00"},
        OracleCase{"1 + TO_DATE('31/12/2024','DD/MM/YYYY')", "01/01/2025 00:00:00"},
        OracleCase{"TO_DATE('01/01/2024','DD/MM/YYYY') + '2'", "03/01/2024 00:00:00"},
        OracleCase{"TO_DATE('10/01/2024','DD/MM/YYYY') - TO_DATE('01/01/2024','DD/MM/YYYY')", "9"},
        OracleCase{"TO_DATE('01/01/2024 18:00','DD/MM/YYYY HH24:MI') - "
                   "TO_DATE('01/01/2024','DD/MM/YYYY')",
                   ",75"},
        OracleCase{"TO_DATE('01/01/2024','DD/MM/YYYY') - TO_DATE('02/01/2024','DD/MM/YYYY')", "-1"},
        OracleCase{"TO_DATE('01/01/2024','DD/MM/YYYY') + TO_DATE('01/01/2024','DD/MM/YYYY')",
                   "ORA-00975"},
        OracleCase{"1 - TO_DATE('01/01/2024','DD/MM/YYYY')", "ORA-00932"},
        OracleCase{"TO_DATE('01/01/2024','DD/MM/YYYY') * 2", "ORA-00932"},
        OracleCase{"TO_DATE('01/01/2024','DD/MM/YYYY') + 'x'", "ORA-01722"},
        OracleCase{"TO_DATE('01/01/2024','DD/MM/YYYY') + NULL", "<null>"},
        OracleCase{"select d + 30, d - 0.5, d + 1/24" COLS,
                   "01/03/2024 00:00:00|30/01/2024 12:00:00|31/01/2024 01:00:00"},
        OracleCase{"select d - e, e - d, TRUNC(e) - d" COLS, "15,5|-15,5|-16"},
        OracleCase{"select ROUND(d - e), TRUNC(e - d, 1), (d - e) * 24" COLS, "16|-15,5|372"},
        OracleCase{"select NVL(d, SYSDATE) + 1, NVL(CAST(NULL AS DATE), d) + 1" COLS,
                   "01/02/2024 00:00:00|01/02/2024 00:00:00"},
        OracleCase{"select GREATEST(d, e) + 1, LEAST(d, e) - 1" COLS,
                   "01/02/2024 00:00:00|14/01/2024 12:00:00"},
        OracleCase{"select CASE WHEN d > e THEN d END + 1" COLS, "01/02/2024 00:00:00"},
        OracleCase{"select DECODE(n, 7, d) + 1" COLS, "01/02/2024 00:00:00"},
        OracleCase{"select d * 2" COLS, "ORA-00932"}, OracleCase{"select n - d" COLS, "ORA-00932"},
        OracleCase{"select d + d" COLS, "ORA-00975"},
        OracleCase{"TO_DATE('31/12/9999','DD/MM/YYYY') + 1", "ORA-01841"}));

// Fields a mask omits default to day 1 of the current month and year at midnight, hence the marks:
// 'DD/MM' takes the current year, 'YYYY' the current month. Input separators need not match the
// mask, so '01-01-2024' and '01012024' read as 01/01/2024. Each out-of-range field has its own
// code; 29/02/1900 fails because century years are leap only when divisible by 400. RR gives 49 as
// 2049 and 50 as 1950, while YY keeps the current century. Names are Portuguese; MONTH and DAY pad
// to the longest name, FM removes it; D counts Friday as 6.
INSTANTIATE_TEST_SUITE_P(
    DateConversion, OracleResults,
    ::testing::Values(
        OracleCase{"TO_DATE('25/12', 'DD/MM')", "25/12/{Y} 00:00:00"},
        OracleCase{"TO_DATE('2024', 'YYYY')", "01/{M}/2024 00:00:00"},
        OracleCase{"TO_DATE('10:30', 'HH24:MI')", "01/{M}/{Y} 10:30:00"},
        OracleCase{"TO_DATE('01/01/2024')", "01/01/2024 00:00:00"},
        OracleCase{"TO_DATE('01/01/2024 08:15:00')", "01/01/2024 08:15:00"},
        OracleCase{"TO_DATE('01-01-2024', 'DD/MM/YYYY')", "01/01/2024 00:00:00"},
        OracleCase{"TO_DATE('01.01.2024', 'DD/MM/YYYY')", "01/01/2024 00:00:00"},
        OracleCase{"TO_DATE('01012024', 'DD/MM/YYYY')", "01/01/2024 00:00:00"},
        OracleCase{"TO_DATE('1/2/2024', 'DD/MM/YYYY')", "01/02/2024 00:00:00"},
        OracleCase{"TO_DATE('13:00', 'HH:MI')", "ORA-01849"},
        OracleCase{"TO_DATE('24:00', 'HH24:MI')", "ORA-01850"},
        OracleCase{"TO_DATE('10:60', 'HH24:MI')", "ORA-01851"},
        OracleCase{"TO_DATE('10:10:60', 'HH24:MI:SS')", "ORA-01852"},
        OracleCase{"TO_DATE('01/01/2024 01:00 PM', 'DD/MM/YYYY HH:MI AM')", "01/01/2024 13:00:00"},
        OracleCase{"TO_DATE('01/01/2024 12:00 AM', 'DD/MM/YYYY HH:MI AM')", "01/01/2024 00:00:00"},
        OracleCase{"TO_DATE('01/01/2024 12:30 PM', 'DD/MM/YYYY HH12:MI PM')",
                   "01/01/2024 12:30:00"},
        OracleCase{"TO_DATE('30/02/2024', 'DD/MM/YYYY')", "ORA-01839"},
        OracleCase{"TO_DATE('29/02/2023', 'DD/MM/YYYY')", "ORA-01839"},
        OracleCase{"TO_DATE('29/02/2024', 'DD/MM/YYYY')", "29/02/2024 00:00:00"},
        OracleCase{"TO_DATE('29/02/2000', 'DD/MM/YYYY')", "29/02/2000 00:00:00"},
        OracleCase{"TO_DATE('29/02/1900', 'DD/MM/YYYY')", "ORA-01839"},
        OracleCase{"TO_DATE('32/01/2024', 'DD/MM/YYYY')", "ORA-01847"},
        OracleCase{"TO_DATE('01/13/2024', 'DD/MM/YYYY')", "ORA-01843"},
        OracleCase{"TO_DATE('aa/01/2024', 'DD/MM/YYYY')", "ORA-01858"},
        OracleCase{"TO_DATE('01/01/2024 x', 'DD/MM/YYYY')", "ORA-01830"},
        OracleCase{"TO_DATE('01/01/2024', 'DD/MM/YYYY XX')", "ORA-01821"},
        OracleCase{"TO_DATE('01/01/2024', 'DD/MM/YYYY Q')", "ORA-01820"},
        OracleCase{"TO_DATE('01/01/49', 'DD/MM/RR')", "01/01/2049 00:00:00"},
        OracleCase{"TO_DATE('01/01/50', 'DD/MM/RR')", "01/01/1950 00:00:00"},
        OracleCase{"TO_DATE('01/01/1850', 'DD/MM/RR')", "01/01/1850 00:00:00"},
        OracleCase{"TO_DATE('01/01/99', 'DD/MM/YY')", "01/01/2099 00:00:00"},
        OracleCase{"TO_DATE('15/jan/2024', 'DD/MON/YYYY')", "15/01/2024 00:00:00"},
        OracleCase{"TO_DATE('15 FEVEREIRO 2024', 'DD MONTH YYYY')", "15/02/2024 00:00:00"},
        OracleCase{"TO_DATE('15/xyz/2024', 'DD/MON/YYYY')", "ORA-01843"},
        OracleCase{"TO_DATE('2460311', 'J')", "01/01/2024 00:00:00"},
        OracleCase{"TO_DATE('2024 060', 'YYYY DDD')", "29/02/2024 00:00:00"},
        OracleCase{"TO_DATE('2024 367', 'YYYY DDD')", "ORA-01848"},
        OracleCase{"TO_DATE('01/01/2024 3600', 'DD/MM/YYYY SSSSS')", "01/01/2024 01:00:00"},
        OracleCase{"TO_DATE('\"em\" 01/01/2024', '\"em\" DD/MM/YYYY')", "ORA-01861"},
        OracleCase{"TO_DATE('em 01/01/2024', '\"em\" DD/MM/YYYY')", "01/01/2024 00:00:00"},
        OracleCase{"TO_DATE(NULL)", "<null>"}, OracleCase{"TO_DATE('', 'DD/MM/YYYY')", "<null>"},
        OracleCase{"TO_DATE(20240101, 'YYYYMMDD')", "01/01/2024 00:00:00"},
        OracleCase{"TO_CHAR(" D1 ")", "09/02/2024 14:05:07"},
        OracleCase{"TO_CHAR(" D1 ", 'DD/MM/YY')", "09/02/24"},
        OracleCase{"TO_CHAR(" D1 ", 'FMDD/MM/YYYY')", "9/2/2024"},
        OracleCase{"TO_CHAR(" D1 ", 'Q')", "1"}, OracleCase{"TO_CHAR(" D2 ", 'Q')", "3"},
        OracleCase{"TO_CHAR(" D1 ", 'MON')", "FEV"}, OracleCase{"TO_CHAR(" D1 ", 'Mon')", "Fev"},
        OracleCase{"TO_CHAR(" D1 ", 'mon')", "fev"},
        OracleCase{"TO_CHAR(" D1 ", 'MONTH')", "FEVEREIRO"},
        OracleCase{"TO_CHAR(" D2 ", 'MONTH')", "AGOSTO   "},
        OracleCase{"TO_CHAR(" D2 ", 'FMMonth')", "Agosto"},
        OracleCase{"TO_CHAR(TO_DATE('01/03/2024','DD/MM/YYYY'), 'Month')", "Março    "},
        OracleCase{"TO_CHAR(" D1 ", 'DY')", "SEX"}, OracleCase{"TO_CHAR(" D2 ", 'Dy')", "Sáb"},
        OracleCase{"TO_CHAR(" D1 ", 'DAY')", "SEXTA-FEIRA  "},
        OracleCase{"TO_CHAR(" D1 ", 'FMDAY')", "SEXTA-FEIRA"},
        OracleCase{"TO_CHAR(" D1 ", 'D')", "6"}, OracleCase{"TO_CHAR(" D2 ", 'D')", "7"},
        OracleCase{"TO_CHAR(" D1 ", 'DDD')", "040"}, OracleCase{"TO_CHAR(" D1 ", 'WW')", "06"},
        OracleCase{"TO_CHAR(" D1 ", 'IW')", "06"}, OracleCase{"TO_CHAR(" D1 ", 'W')", "2"},
        OracleCase{"TO_CHAR(TO_DATE('01/01/2021','DD/MM/YYYY'), 'IW')", "53"},
        OracleCase{"TO_CHAR(TO_DATE('31/12/2024','DD/MM/YYYY'), 'IW')", "01"},
        OracleCase{"TO_CHAR(" D1 ", 'HH:MI AM')", "02:05 PM"},
        OracleCase{"TO_CHAR(" D1 ", 'HH12:MI:SS')", "02:05:07"},
        OracleCase{"TO_CHAR(" D1 ", 'SSSSS')", "50707"},
        OracleCase{"TO_CHAR(" D1 ", 'J')", "2460350"},
        OracleCase{"TO_CHAR(" D1 ", 'YYYY\"-T\"Q')", "2024-T1"},
        OracleCase{"TO_CHAR(" D1 ", 'RRRR YYY YY Y')", "2024 024 24 4"},
        OracleCase{"TO_CHAR(" D1 ", 'XX')", "ORA-01821"},
        OracleCase{"TO_CHAR(TO_DATE('01/01/2024 00:30','DD/MM/YYYY HH24:MI'), 'HH:MI AM')",
                   "12:30 AM"}));

// ADD_MONTHS keeps the time and clamps to the target month's end: 31/01/2024 plus one is
// 29/02/2024, and a month-end start stays at the month end, 28/02/2023 plus one giving 31/03/2023;
// 1.9 months acts as 1. MONTHS_BETWEEN is whole for two month-ends or the same day, otherwise
// counts days over a 31-day month: 02/02 less 01/01 is 1 + 1/31 = 1,03225806. TRUNC with 'DAY'
// goes to Sunday 11/08, 'IW' to Monday 12/08, 'WW' to the weekday of 1 January, 'W' to that of the
// month's first day, Thursday, giving 15/08. ROUND of a date moves up from noon.
INSTANTIATE_TEST_SUITE_P(
    DateFunctions, OracleResults,
    ::testing::Values(
        OracleCase{"ADD_MONTHS(TO_DATE('31/01/2024','DD/MM/YYYY'), 1)", "29/02/2024 00:00:00"},
        OracleCase{"ADD_MONTHS(TO_DATE('31/01/2023','DD/MM/YYYY'), 1)", "28/02/2023 00:00:00"},
        OracleCase{"ADD_MONTHS(TO_DATE('29/02/2024','DD/MM/YYYY'), 12)", "28/02/2025 00:00:00"},
        OracleCase{"ADD_MONTHS(TO_DATE('28/02/2023','DD/MM/YYYY'), 1)", "31/03/2023 00:00:00"},
        OracleCase{"ADD_MONTHS(TO_DATE('30/04/2024','DD/MM/YYYY'), 1)", "31/05/2024 00:00:00"},
        OracleCase{"ADD_MONTHS(TO_DATE('15/01/2024 10:00','DD/MM/YYYY HH24:MI'), -1)",
                   "15/12/2023 10:00:00"},
        OracleCase{"ADD_MONTHS(TO_DATE('15/01/2024','DD/MM/YYYY'), 1.9)", "15/02/2024 00:00:00"},
        OracleCase{"ADD_MONTHS(TO_DATE('15/01/2024','DD/MM/YYYY'), -13)", "15/12/2022 00:00:00"},
        OracleCase{"ADD_MONTHS(NULL, 1)", "<null>"},
        OracleCase{"LAST_DAY(TO_DATE('10/02/2024','DD/MM/YYYY'))", "29/02/2024 00:00:00"},
        OracleCase{"LAST_DAY(TO_DATE('10/02/2023','DD/MM/YYYY'))", "28/02/2023 00:00:00"},
        OracleCase{"LAST_DAY(TO_DATE('10/12/2024 08:30','DD/MM/YYYY HH24:MI'))",
                   "31/12/2024 08:30:00"},
        OracleCase{"LAST_DAY(TO_DATE('10/02/2024','DD/MM/YYYY')) - "
                   "TO_DATE('10/02/2024','DD/MM/YYYY')",
                   "19"},
        OracleCase{"MONTHS_BETWEEN(TO_DATE('31/03/2024','DD/MM/YYYY'), "
                   "TO_DATE('29/02/2024','DD/MM/YYYY'))",
                   "1"},
        OracleCase{"MONTHS_BETWEEN(TO_DATE('15/03/2024','DD/MM/YYYY'), "
                   "TO_DATE('15/01/2024','DD/MM/YYYY'))",
                   "2"},
        OracleCase{"ROUND(MONTHS_BETWEEN(TO_DATE('02/02/1995','DD/MM/YYYY'), "
                   "TO_DATE('01/01/1995','DD/MM/YYYY')), 8)",
                   "1,03225806"},
        OracleCase{"MONTHS_BETWEEN(TO_DATE('01/01/2024','DD/MM/YYYY'), "
                   "TO_DATE('01/03/2024','DD/MM/YYYY'))",
                   "-2"},
        OracleCase{"EXTRACT(YEAR FROM " D1 ")", "2024"},
        OracleCase{"EXTRACT(MONTH FROM " D1 ")", "2"}, OracleCase{"EXTRACT(DAY FROM " D1 ")", "9"},
        OracleCase{"EXTRACT(HOUR FROM " D1 ")", "ORA-30076"},
        OracleCase{"EXTRACT(YEAR FROM NULL)", "<null>"},
        OracleCase{"TRUNC(" D2 ")", "17/08/2024 00:00:00"},
        OracleCase{"TRUNC(" D2 ", 'MM')", "01/08/2024 00:00:00"},
        OracleCase{"TRUNC(" D2 ", 'MONTH')", "01/08/2024 00:00:00"},
        OracleCase{"TRUNC(" D2 ", 'YYYY')", "01/01/2024 00:00:00"},
        OracleCase{"TRUNC(" D2 ", 'YEAR')", "01/01/2024 00:00:00"},
        OracleCase{"TRUNC(" D2 ", 'Q')", "01/07/2024 00:00:00"},
        OracleCase{"TRUNC(" D2 ", 'HH24')", "17/08/2024 15:00:00"},
        OracleCase{"TRUNC(" D2 ", 'MI')", "17/08/2024 15:45:00"},
        OracleCase{"TRUNC(" D2 ", 'IW')", "12/08/2024 00:00:00"},
        OracleCase{"TRUNC(" D2 ", 'DAY')", "11/08/2024 00:00:00"},
        OracleCase{"TRUNC(" D2 ", 'WW')", "12/08/2024 00:00:00"},
        OracleCase{"TRUNC(" D2 ", 'W')", "15/08/2024 00:00:00"},
        OracleCase{"TRUNC(" D2 ", 'CC')", "01/01/2001 00:00:00"},
        OracleCase{"TRUNC(" D2 ", 'IYYY')", "01/01/2024 00:00:00"},
        OracleCase{"TRUNC(TO_DATE('01/01/2021','DD/MM/YYYY'), 'IYYY')", "30/12/2019 00:00:00"},
        OracleCase{"TRUNC(" D2 ", 'XX')", "ORA-01898"},
        OracleCase{"ROUND(" D2 ")", "18/08/2024 00:00:00"},
        OracleCase{"ROUND(" D1 ", 'DD')", "10/02/2024 00:00:00"},
        OracleCase{"ROUND(TO_DATE('09/02/2024 11:59','DD/MM/YYYY HH24:MI'))",
                   "09/02/2024 00:00:00"},
        OracleCase{"ROUND(" D2 ", 'MM')", "01/09/2024 00:00:00"},
        OracleCase{"ROUND(TO_DATE('15/08/2024','DD/MM/YYYY'), 'MM')", "01/08/2024 00:00:00"},
        OracleCase{"ROUND(" D2 ", 'YYYY')", "01/01/2025 00:00:00"},
        OracleCase{"ROUND(TO_DATE('30/06/2024','DD/MM/YYYY'), 'YYYY')", "01/01/2024 00:00:00"},
        OracleCase{"ROUND(" D2 ", 'Q')", "01/10/2024 00:00:00"},
        OracleCase{"ROUND(TO_DATE('15/08/2024','DD/MM/YYYY'), 'Q')", "01/07/2024 00:00:00"},
        OracleCase{"ROUND(" D2 ", 'HH24')", "17/08/2024 16:00:00"},
        OracleCase{"ROUND(" D2 ", 'MI')", "17/08/2024 15:46:00"},
        OracleCase{"select TRUNC(d, 'MM'), ROUND(e)" COLS,
                   "01/01/2024 00:00:00|16/01/2024 00:00:00"},
        OracleCase{"select ADD_MONTHS(d, 1), LAST_DAY(e), EXTRACT(MONTH FROM d)" COLS,
                   "29/02/2024 00:00:00|31/01/2024 12:00:00|1"}));

// Padding cuts a longer text to the length, repeats a multi-character pad ("ab*-*"), pads with
// blanks by default and gives null for length 0 or any null argument. Lengths count characters, so
// 'ação' is 4 long and gets two dots to reach 6. INITCAP starts a word after any character that is
// neither letter nor digit, giving "O'Neil-X" yet "2b". TRANSLATE drops characters with no
// counterpart and returns null for an empty target. A TRIM set must be one character, and trimming
// everything gives null. CAST to INTEGER or NUMBER(5, 2) rounds: 2.5 to 3, 1.256 to 1,26.
INSTANTIATE_TEST_SUITE_P(
    Texts, OracleResults,
    ::testing::Values(
        OracleCase{"LPAD('7', 3, '0')", "007"}, OracleCase{"LPAD('abc', 2)", "ab"},
        OracleCase{"LPAD('x', 4)", "   x"}, OracleCase{"RPAD('ab', 5, '*-')", "ab*-*"},
        OracleCase{"LPAD('x', 0)", "<null>"}, OracleCase{"LPAD(NULL, 3, '0')", "<null>"},
        OracleCase{"LPAD('x', 3, NULL)", "<null>"}, OracleCase{"RPAD('ação', 6, '.')", "ação.."},
        OracleCase{"LPAD(5, 3, 0)", "005"}, OracleCase{"RPAD('abc', 2)", "ab"},
        OracleCase{"INITCAP('joão DA silva')", "João Da Silva"},
        OracleCase{"INITCAP('o''neil-x 2b')", "O'Neil-X 2b"}, OracleCase{"INITCAP(NULL)", "<null>"},
        OracleCase{"TRANSLATE('ação', 'çã', 'ca')", "acao"},
        OracleCase{"TRANSLATE('12-34', '0123456789-', '0123456789')", "1234"},
        OracleCase{"TRANSLATE('abc', 'a', '')", "<null>"},
        OracleCase{"TRIM(LEADING '0' FROM '00120')", "120"},
        OracleCase{"TRIM(TRAILING '0' FROM '00120')", "0012"},
        OracleCase{"TRIM(BOTH 'x' FROM 'xxaxx')", "a"}, OracleCase{"TRIM('x' FROM 'xax')", "a"},
        OracleCase{"TRIM(LEADING FROM '  a ') || '|'", "a |"},
        OracleCase{"TRIM('ab' FROM 'abc')", "ORA-30001"},
        OracleCase{"TRIM('x' FROM 'xxx')", "<null>"}, OracleCase{"TRIM('  a  ') || '|'", "a|"},
        OracleCase{"LTRIM('xxa', 'x')", "a"}, OracleCase{"RTRIM('a  ') || '|'", "a|"},
        OracleCase{"LENGTH('ação')", "4"}, OracleCase{"LENGTH('')", "<null>"},
        OracleCase{"SUBSTR('abcdef', 2, 3)", "bcd"}, OracleCase{"SUBSTR('abcdef', -2)", "ef"},
        OracleCase{"UPPER('ação')", "AÇÃO"}, OracleCase{"INSTR('banana', 'a', 1, 2)", "4"},
        OracleCase{"INSTR('banana', 'a', -1)", "6"}, OracleCase{"INSTR('banana', 'x')", "0"},
        OracleCase{"REPLACE('banana', 'a')", "bnn"}, OracleCase{"CONCAT('a', NULL)", "a"},
        OracleCase{"'a' || NULL || 'b'", "ab"}, OracleCase{"NULL || NULL", "<null>"},
        OracleCase{"CAST('01/02/2024' AS DATE) + 1", "02/02/2024 00:00:00"},
        OracleCase{"CAST('2,5' AS NUMBER) * 2", "5"}, OracleCase{"CAST(2.5 AS INTEGER)", "3"},
        OracleCase{"CAST(1.256 AS NUMBER(5, 2))", "1,26"},
        OracleCase{"CAST(NULL AS DATE)", "<null>"},
        OracleCase{"CAST(12.5 AS VARCHAR2(10))", "12,5"},
        OracleCase{"CAST('x' AS NUMBER)", "ORA-01722"},
        OracleCase{"CAST(1 AS BLOB)", "ORA-03001"}));

// Nulls sort last ascending and first descending unless NULLS FIRST or LAST says otherwise, also
// inside OVER and WITHIN GROUP; listagg skips nulls and has no default separator. In the window
// case count(v) ignores the null, giving 20, and the running sum holds 3 on the null row, giving
// 1,5. ROWNUM counts rows passing the other conditions, so "v > 1 and rownum < 2" keeps 2; "rownum
// > 1" is refused. Blocks accept only a list of steps: null, calls with positional arguments, DML,
// COMMIT, ROLLBACK; they return the empty text, while assignments, IF, SELECT INTO and nested
// blocks fail.
INSTANTIATE_TEST_SUITE_P(
    Queries, OracleResults,
    ::testing::Values(
        OracleCase{"with t as (select 2 v from dual union all select null from dual union all "
                   "select 1 from dual) select v from t order by v",
                   "1;2;<null>"},
        OracleCase{"with t as (select 2 v from dual union all select null from dual union all "
                   "select 1 from dual) select v from t order by v desc",
                   "<null>;2;1"},
        OracleCase{"with t as (select 2 v from dual union all select null from dual union all "
                   "select 1 from dual) select v from t order by v nulls first",
                   "<null>;1;2"},
        OracleCase{"with t as (select 2 v from dual union all select null from dual union all "
                   "select 1 from dual) select v from t order by v desc nulls last",
                   "2;1;<null>"},
        OracleCase{"with t as (select 2 v, 'b' w from dual union all select null, 'a' from dual "
                   "union all select 1, null from dual) select w from t order by w desc, v",
                   "<null>;b;a"},
        OracleCase{"with t as (select 2 v from dual union all select null from dual union all "
                   "select 1 from dual) select v, row_number() over (order by v) from t order by 2",
                   "1|1;2|2;<null>|3"},
        OracleCase{"with t as (select 2 v from dual union all select null from dual union all "
                   "select 1 from dual) select row_number() over (order by v) - 1, v, "
                   "count(v) over (partition by 1) * 10, sum(v) over (order by v) / 2 from t "
                   "order by 1",
                   "0|1|20|,5;1|2|20|1,5;2|<null>|20|1,5"},
        OracleCase{"with t as (select 'b' v from dual union all select 'a' from dual union all "
                   "select null from dual) select listagg(v, ',') within group (order by v) from t",
                   "a,b"},
        OracleCase{"with t as (select 'b' v from dual union all select 'a' from dual union all "
                   "select 'c' from dual) select listagg(v, '; ') within group (order by v desc) "
                   "from t",
                   "c; b; a"},
        OracleCase{"with t as (select 'b' v, 2 k from dual union all select 'a', 1 from dual) "
                   "select listagg(v) within group (order by k) from t",
                   "ab"},
        OracleCase{"with t as (select 1 g, 'x' v from dual union all select 1, 'y' from dual "
                   "union all select 2, 'z' from dual) select g, listagg(v, '-') within group "
                   "(order by v) from t group by g order by g",
                   "1|x-y;2|z"},
        OracleCase{"with t as (select 3 v from dual union all select 1 from dual union all "
                   "select 2 from dual) select v from (select v from t order by v) "
                   "where rownum <= 2",
                   "1;2"},
        OracleCase{"with t as (select 3 v from dual union all select 1 from dual union all "
                   "select 2 from dual) select v from (select v from t order by v) "
                   "where rownum = 1",
                   "1"},
        OracleCase{"with t as (select 3 v from dual union all select 1 from dual union all "
                   "select 2 from dual) select v from (select v from t order by v) "
                   "where v > 1 and rownum < 2",
                   "2"},
        OracleCase{"with t as (select 3 v from dual union all select 1 from dual union all "
                   "select 2 from dual) select rownum, v from (select v from t order by v)",
                   "1|1;2|2;3|3"},
        OracleCase{"select 1 from dual where rownum > 1", "ORA-03001"},
        OracleCase{"with t as (select 0.1 v from dual union all select 0.2 from dual) "
                   "select sum(v), avg(v) * 2 from t",
                   ",3|,3"},
        OracleCase{"with t as (select 1 v from dual union all select 2 from dual) "
                   "select avg(v), count(*) / 4 from t",
                   "1,5|,5"},
        OracleCase{"select 1 from dual connect by level <= 2", "ORA-03001"},
        OracleCase{"select nada_assim(1) from dual", "ORA-00904"},
        OracleCase{"select substr('a') from dual", "ORA-00909"},
        OracleCase{"select add_months(sysdate) from dual", "ORA-00909"},
        OracleCase{"select extract(week from sysdate) from dual", "ORA-03001"},
        OracleCase{"merge into dual d using dual e on (1 = 1)", "ORA-03001"},
        OracleCase{"declare n number; begin null; end;", "ORA-03001"},
        // Blocks are steps: routine calls, DML, COMMIT, ROLLBACK, NULL.
        OracleCase{"begin null; end;", ""},
        OracleCase{"begin korva.pkg_korva.set_empresa(1); null; end;", ""},
        OracleCase{"begin update destino set texto = texto where 1 = 0; end;", ""},
        OracleCase{"begin n := 1; end;", "ORA-03001"},
        OracleCase{"begin if 1 = 1 then null; end if; end;", "ORA-03001"},
        OracleCase{"begin select 1 into n from dual; end;", "ORA-03001"},
        OracleCase{"begin korva.pkg_korva.set_empresa(empresa => 1); end;", "ORA-03001"},
        OracleCase{"begin begin null; end; end;", "ORA-03001"},
        OracleCase{"select * from dual@remoto", "ORA-03001"},
        OracleCase{"select (1 from dual", "ORA-00900"},
        OracleCase{"select 1 from dual order by 2", "ORA-01785"},
        OracleCase{"select interval '1' day from dual", "ORA-03001"},
        OracleCase{"select 1 from dual where 1 = (select 1, 2 from dual)", "ORA-00913"},
        OracleCase{"select dummy from dual a, dual b", "ORA-00918"},
        OracleCase{"select listagg(v, ',') within group (order by v, w) from dual", "ORA-03001"}));

// Columns as their tables declare them (see oracle_session.h): a DATE column is a date even
// when null, a text column compared with a number converts to a number, a column never null
// sorts without a null order and one on the optional side of an outer join may be null.
INSTANTIATE_TEST_SUITE_P(
    DeclaredColumns, OracleResults,
    ::testing::Values(
        OracleCase{"select id from colunas order by id", "1;2;3"},
        OracleCase{"select id from colunas order by id desc", "3;2;1"},
        OracleCase{"select id from colunas order by valor", "3;1;2"},
        OracleCase{"select id from colunas order by valor desc", "2;1;3"},
        OracleCase{"select c.id, f.id from colunas c left join filhos f on f.pai = c.id "
                   "order by f.id, c.id",
                   "1|1;1|2;2|<null>;3|<null>"},
        OracleCase{"select c.id, f.id from colunas c, filhos f where f.pai(+) = c.id "
                   "order by f.id desc, c.id",
                   "2|<null>;3|<null>;1|2;1|1"},
        OracleCase{"select id from colunas union all select null from dual order by id",
                   "1;2;3;<null>"},
        OracleCase{"select x.id from (select id from colunas) x order by x.id desc", "3;2;1"},
        OracleCase{"select valor id from colunas order by id", "-2;10,5;<null>"},
        OracleCase{"select codigo from colunas order by codigo desc", "C;B;A"},
        OracleCase{"select id from colunas where numtxt = 5", "1"},
        OracleCase{"select id from colunas where numtxt > 9", "3"},
        OracleCase{"select id from colunas where 5 = numtxt", "1"},
        OracleCase{"select id from colunas where texto = 10", "ORA-01722"},
        OracleCase{"select id from colunas where numtxt in (5, 10) order by id", "1;3"},
        OracleCase{"select id from colunas where numtxt not in (5)", "3"},
        OracleCase{"select id from colunas where texto in (10)", "ORA-01722"},
        OracleCase{"select id from colunas where codigo in ('A', 'C') order by id", "1;3"},
        OracleCase{"select id from colunas where valor = '10,5'", "1"},
        OracleCase{"select id from colunas where id = '3'", "3"},
        OracleCase{"select id from colunas where dia = '31/01/2024'", "1"},
        OracleCase{"select id from colunas where dia > '01/02/2024'", "3"},
        OracleCase{"select dia + 1 from colunas where id = 3", "01/03/2024 12:00:00"},
        OracleCase{"select dia - 1/24 from colunas where id = 1", "30/01/2024 23:00:00"},
        OracleCase{"select dia - dia, dia + 1 from colunas where id = 2", "<null>|<null>"},
        OracleCase{"select nvl(dia, to_date('01/03/2024','DD/MM/YYYY')) + 1 from colunas "
                   "where id = 2",
                   "02/03/2024 00:00:00"},
        OracleCase{"select max(dia) - min(dia) from colunas", "29,5"},
        OracleCase{"select numtxt + 1, numtxt || 1 from colunas where id = 1", "6|051"},
        OracleCase{"select decode(numtxt, 5, 'cinco', 'outro') from colunas where id = 1", "cinco"},
        OracleCase{"select to_char(dia, 'DD/MM') from colunas where id = 1", "31/01"},
        OracleCase{"select c.id from colunas c where exists (select 1 from filhos f "
                   "where f.pai = c.id) order by c.id",
                   "1"},
        OracleCase{"select id from colunas where id = (select max(pai) from filhos)", "1"}));

// TO_CHAR with an NLS parameter: the decimal and group characters of a number, the names of
// a date's months and days.
INSTANTIATE_TEST_SUITE_P(
    NlsParameter, OracleResults,
    ::testing::Values(
        OracleCase{"TO_CHAR(1234.5, '9G999D99', 'NLS_NUMERIC_CHARACTERS=''.,''')", " 1,234.50"},
        OracleCase{"TO_CHAR(1234.5, '9G999D99', 'NLS_NUMERIC_CHARACTERS = '',.''')", " 1.234,50"},
        OracleCase{"TO_CHAR(1234567, '9G999G999', 'nls_numeric_characters=''.,''')", " 1,234,567"},
        OracleCase{"TO_CHAR(-0.5, 'FM990D00', 'NLS_NUMERIC_CHARACTERS=''.,''')", "-0.50"},
        OracleCase{"TO_CHAR(0.5, '0D0', 'NLS_NUMERIC_CHARACTERS=''.,''')", " 0.5"},
        OracleCase{"TO_CHAR(1234.5, '9999.99', 'NLS_NUMERIC_CHARACTERS=''.,''')", " 1234.50"},
        OracleCase{"TO_CHAR(NULL, '9', 'NLS_NUMERIC_CHARACTERS=''.,''')", "<null>"},
        OracleCase{"TO_CHAR(1, '9D9', 'NLS_NUMERIC_CHARACTERS=''..''')", "ORA-12702"},
        OracleCase{"TO_CHAR(1, '9D9', 'NLS_NUMERIC_CHARACTERS=''1,''')", "ORA-12702"},
        OracleCase{"TO_CHAR(1, '9', 'NLS_NUMERIC')", "ORA-12702"},
        OracleCase{"TO_CHAR(1, '9', 'NLS_CURRENCY=''R$''')", "ORA-03001"},
        OracleCase{"TO_CHAR(" D1 ", 'DD MONTH YYYY', 'NLS_DATE_LANGUAGE=ENGLISH')",
                   "09 FEBRUARY  2024"},
        OracleCase{"TO_CHAR(" D1 ", 'FMDay, DD Month YYYY', 'NLS_DATE_LANGUAGE = American')",
                   "Friday, 9 February 2024"},
        OracleCase{"TO_CHAR(" D2 ", 'Dy', 'NLS_DATE_LANGUAGE=English')", "Sat"},
        OracleCase{"TO_CHAR(" D1 ", 'DY MON', 'nls_date_language=''BRAZILIAN PORTUGUESE''')",
                   "SEX FEV"},
        OracleCase{"TO_CHAR(" D1 ", 'DD/MM', 'NLS_DATE_LANGUAGE=FRENCH')", "ORA-03001"},
        OracleCase{"TO_CHAR(" D1 ", 'DD/MM', 'NLS_DATE_LANGUAGE=KLINGON')", "ORA-12702"},
        OracleCase{"TO_CHAR(1, '9', 'x', 'y')", "ORA-00909"}));

// A value written to a column converts to the column's type, or fails as Oracle fails.
struct WrittenCase {
    // Keys are the bind names without the colon, as "v" for :v.
    const char* statement;
    std::map<std::string, db::Value> binds;
    // Read with run after a successful write; its whole result must equal expected.
    const char* query;  // what shows the result; unused when an error is expected
    // Either the read-back result or an error code matched against the first nine characters of
    // the write's own result.
    const char* expected;
};

// The updates all change the row with id 1 of destino, and each case reads back only the column it
// set. A text column takes 12.5 as "12,5" with the session's comma; bound text converts like a
// literal, so "3.5" fails, while a bound DateTime or double keeps its type and a bound integer
// into a date column fails like the literal 5.
TEST(OracleWrites, ValuesConvertToTheColumnsType) {
    auto& session = OracleSession::shared();
    // The empty bind map shared by cases that bind nothing.
    const std::map<std::string, db::Value> none;
    // Builds the binds of a case that passes one text value under the name v.
    auto text = [](const char* t) {
        return std::map<std::string, db::Value>{{"v", db::Value(std::string(t))}};
    };
    // The three read-backs each select one column of the row with id 1.
    const char* dia = "select dia from destino where id = 1";
    const char* valor = "select valor from destino where id = 1";
    const char* texto = "select texto from destino where id = 1";
    const WrittenCase cases[] = {
        {"update destino set dia = '05/03/2024 10:30:00'", none, dia, "05/03/2024 10:30:00"},
        {"update destino set dia = '06/03/2024'", none, dia, "06/03/2024 00:00:00"},
        {"update destino set dia = 'amanhã'", none, dia, "ORA-01858"},
        {"update destino set dia = 5", none, dia, "ORA-00932"},
        {"update destino set valor = '12,75'", none, valor, "12,75"},
        {"update destino set valor = ' 7 ', texto = 'x'", none, valor, "7"},
        {"update destino set valor = 'x'", none, valor, "ORA-01722"},
        {"update destino set valor = sysdate", none, valor, "ORA-00932"},
        {"update destino set texto = 12.5", none, texto, "12,5"},
        {"update destino set texto = -3", none, texto, "-3"},
        {"update destino set texto = to_date('05/03/2024','DD/MM/YYYY')", none, texto,
         "05/03/2024 00:00:00"},
        {"update destino set dia = :v", text("07/03/2024"), dia, "07/03/2024 00:00:00"},
        {"update destino set dia = :v",
         {{"v", db::Value(db::DateTime::fromParts(2024, 3, 8))}},
         dia,
         "08/03/2024 00:00:00"},
        {"update destino set dia = :v", {{"v", db::Value(std::int64_t{5})}}, dia, "ORA-00932"},
        {"update destino set dia = :v", text("31/02/2024"), dia, "ORA-01839"},
        {"update destino set valor = :v", text("3,5"), valor, "3,5"},
        {"update destino set valor = :v", text("3.5"), valor, "ORA-01722"},
        {"update destino set valor = :v", {{"v", db::Value(2.25)}}, valor, "2,25"},
        {"update destino set texto = :v", {{"v", db::Value(2.5)}}, texto, "2,5"},
        {"update destino set texto = :v", text("abc"), texto, "abc"},
        {"insert into destino (id, dia, valor, texto) values ('2', '09/03/2024', '1,5', 3)", none,
         "select id, dia, valor, texto from destino where id = 2", "2|09/03/2024 00:00:00|1,5|3"},
        {"insert into destino (id, dia) values (3, :v)", text("10/03/2024 08:00"),
         "select dia from destino where id = 3", "10/03/2024 08:00:00"},
        {"insert into destino (id, valor) values (4, 'x')", none,
         "select count(*) from destino where id = 4", "ORA-01722"},
        {"insert into destino (id, dia) values (5, 1)", none, dia, "ORA-00932"},
        {"insert into destino (id, dia) values (6)", none, dia, "ORA-00947"},
    };
    for (const WrittenCase& c : cases) {
        // Labels every failure inside the loop with its statement, since one test runs all the
        // cases.
        SCOPED_TRACE(c.statement);
        const std::string written = session.run(c.statement, c.binds);
        // For an expected error the write itself must fail, and the read-back query is not run.
        if (std::string(c.expected).rfind("ORA-", 0) == 0) {
            EXPECT_EQ(written.substr(0, 9), c.expected) << written;
        } else {
            // A write that succeeds returns the empty text, as it yields no rows.
            EXPECT_EQ(written, "");
            EXPECT_EQ(session.run(c.query), c.expected);
        }
    }
    // The inserts add rows 2 and 3 and the other inserts fail; removing every id above 1 leaves
    // the shared session's destino with row 1 only. EXPECT failures do not leave the loop, so this
    // still runs after a failed case.
    session.run("delete from destino where id > 1");
}

// Names follow Oracle: unquoted aliases and names are upper-cased (v to V, c.codigo to CODIGO), a
// quoted alias keeps its case ("Valor"), and an unaliased expression is upper-cased whole, literal
// included, with blanks dropped, so "nvl(valor, 0)" becomes "NVL(VALOR,0)" and 'x' becomes 'X'.
TEST(OracleColumnNames, AsOracleNamesThem) {
    // An unaliased expression is named by its text in upper case, blanks left out.
    auto& session = OracleSession::shared();
    EXPECT_EQ(session.columnNames("select count(*), max(id) from colunas"),
              (std::vector<std::string>{"COUNT(*)", "MAX(ID)"}));
    EXPECT_EQ(session.columnNames("select nvl(valor, 0), id, c.codigo, valor v, valor \"Valor\", "
                                  "'x', sysdate, 1 + 1, texto || 'a' from colunas c"),
              (std::vector<std::string>{"NVL(VALOR,0)", "ID", "CODIGO", "V", "Valor", "'X'",
                                        "SYSDATE", "1+1", "TEXTO||'A'"}));
}

// A bind keeps the type of its db::Value. The DateTime is 31/01/2024 at 06:00, so :d + 1 is the
// next day at 06:00, :d - 0.25 takes six hours off to midnight and ADD_MONTHS clamps to 29/02.
// Integers 7 and 2 divide to 3,5, not 3.
TEST(OracleBinds, DatesAndNumbersBoundTakeTheirType) {
    auto& session = OracleSession::shared();
    const db::Value day(db::DateTime::fromParts(2024, 1, 31, 6));
    EXPECT_EQ(session.run("select :d + 1, :d - 0.25, ADD_MONTHS(:d, 1) from dual", {{"d", day}}),
              "01/02/2024 06:00:00|31/01/2024 00:00:00|29/02/2024 06:00:00");
    EXPECT_EQ(session.run("select :a / :b, :a + :b from dual",
                          {{"a", db::Value(std::int64_t{7})}, {"b", db::Value(std::int64_t{2})}}),
              "3,5|9");
    // Two bound dates subtract to days: 31/01 06:00 less 30/01 00:00 is one day and a quarter,
    // 1,25.
    EXPECT_EQ(session.run("select :d - :e from dual",
                          {{"d", day}, {"e", db::Value(db::DateTime::fromParts(2024, 1, 30))}}),
              "1,25");
    // A bound text goes through the mask with the session's '.' as group and ',' as decimal
    // character, giving 1234,5.
    EXPECT_EQ(session.run("select TO_NUMBER(:t, '9G999D99') from dual",
                          {{"t", db::Value(std::string("1.234,5"))}}),
              "1234,5");
}

}  // namespace
}  // namespace korva::dialect_engine
