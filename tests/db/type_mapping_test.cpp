/*
 * Checks how declared Oracle column types become field types and how field setters convert values
 * into them. The mapping cases pin the NUMBER precision bands: 1–2 digits give Int8, 3–4 Int16,
 * 5–8 Int32 and 9–18 Int64, while a scale above zero or no precision at all gives Float. Each
 * coercion case opens a one-row result of the fake connection with a single column C of the
 * declared type, edits it and sets a value. It then expects either the stored value with its kind
 * or a DataSetError. The last two tests cover columns without a declared type and fetched values
 * converted to the declared one.
 */
#include <gtest/gtest.h>

#include "db/db_errors.h"
#include "db_fixture.h"

namespace korva::db::testing {
namespace {

struct MappingCase {
    const char* declared;
    DataType type;
};

// gtest uses this to show each case by its declared type in test names and failure output.
void PrintTo(const MappingCase& c, std::ostream* os) {
    *os << c.declared;
}

class TypeMappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(TypeMappingTest, DeclaredTypeGivesTheDeliveredType) {
    EXPECT_EQ(mapDeclaredType(GetParam().declared), GetParam().type) << GetParam().declared;
}

INSTANTIATE_TEST_SUITE_P(
    OracleTypes, TypeMappingTest,
    ::testing::Values(
        MappingCase{"NUMBER(1)", DataType::Int8}, MappingCase{"NUMBER(2,0)", DataType::Int8},
        MappingCase{"NUMBER(3)", DataType::Int16}, MappingCase{"NUMBER(4,0)", DataType::Int16},
        MappingCase{"NUMBER(5)", DataType::Int32}, MappingCase{"NUMBER(8,0)", DataType::Int32},
        MappingCase{"NUMBER(9)", DataType::Int64}, MappingCase{"NUMBER(18,0)", DataType::Int64},
        MappingCase{"NUMBER(10,2)", DataType::Float}, MappingCase{"NUMBER(38,1)", DataType::Float},
        MappingCase{"NUMBER", DataType::Float}, MappingCase{"VARCHAR2(60)", DataType::String},
        MappingCase{"CHAR(1)", DataType::String}, MappingCase{"DATE", DataType::DateTime},
        MappingCase{"CLOB", DataType::Memo}));

// Setting a value converts it to the field's type.
struct CoercionCase {
    const char* declared;
    Value input;
    Value stored;  // null type: the setter must refuse
    // When true the setter must throw DataSetError, and stored is not looked at.
    bool refused;
};

void PrintTo(const CoercionCase& c, std::ostream* os) {
    *os << c.declared << " <- " << c.input.toText();
}

class CoercionTest : public DbFixture, public ::testing::WithParamInterface<CoercionCase> {};

TEST_P(CoercionTest, SetterConvertsOrRefuses) {
    const auto& c = GetParam();
    // This replaces any canned results, so the query sees only this row, whose single C value
    // starts as null.
    state->results.clear();
    state->addResult("FROM T", {{column("C", c.declared)}, {{Value()}}});
    query.SetSQLText("SELECT C FROM T");
    query.Open();
    query.Edit();
    Field& f = query.FieldByName("C");
    if (c.refused) {
        EXPECT_THROW(f.SetAsVariant(c.input), DataSetError) << c.declared;
        return;
    }
    f.SetAsVariant(c.input);
    const Value got = f.AsVariant();
    EXPECT_EQ(got, c.stored) << c.declared << " " << c.input.toText();
    // The kind is checked on its own as well as equality, so an integer 3 put into NUMBER(10,2)
    // must come back as the float 3.0.
    EXPECT_EQ(got.isFloat(), c.stored.isFloat());
    EXPECT_EQ(got.isInteger(), c.stored.isInteger());
}

// Comma is the decimal separator, so "1,5" stores 1.5 while "1.5" is refused. An empty text stores
// null. NUMBER(1) rounds 0.6 to 1 and refuses 200, and an integer column refuses a fraction.
// Floats become text with a comma, dates are read day first, and 31/02 is refused.
INSTANTIATE_TEST_SUITE_P(
    Setters, CoercionTest,
    ::testing::Values(CoercionCase{"NUMBER(10,2)", Value("1,5"), Value(1.5), false},
                      CoercionCase{"NUMBER(10,2)", Value(std::int64_t{3}), Value(3.0), false},
                      CoercionCase{"NUMBER(10,2)", Value(""), Value(), false},
                      CoercionCase{"NUMBER(10,2)", Value("1.5"), Value(), true},
                      CoercionCase{"NUMBER(10,2)", Value("abc"), Value(), true},
                      CoercionCase{"NUMBER(1)", Value("1"), Value(std::int64_t{1}), false},
                      CoercionCase{"NUMBER(1)", Value(0.6), Value(std::int64_t{1}), false},
                      CoercionCase{"NUMBER(1)", Value(std::int64_t{200}), Value(), true},
                      CoercionCase{"NUMBER(4)", Value(std::int64_t{40000}), Value(), true},
                      CoercionCase{"NUMBER(8)", Value("1,5"), Value(), true},
                      CoercionCase{"NUMBER(12)", Value(std::int64_t{123456789012}),
                                   Value(std::int64_t{123456789012}), false},
                      CoercionCase{"VARCHAR2(10)", Value(""), Value(), false},
                      CoercionCase{"VARCHAR2(10)", Value(2.5), Value("2,5"), false},
                      CoercionCase{"VARCHAR2(10)", Value(std::int64_t{7}), Value("7"), false},
                      CoercionCase{"DATE", Value("29/01/2024"),
                                   Value(DateTime::fromParts(2024, 1, 29)), false},
                      CoercionCase{"DATE", Value("31/02/2024"), Value(), true}));

TEST_F(DbFixture, UntypedColumnsTakeTheTypeOfTheirValues) {
    state->results.clear();
    state->addResult("FROM DUAL", {{column("I"), column("F"), column("S"), column("N")},
                                   {{Value(1), Value(1), Value("a"), Value()},
                                    {Value(2), Value(2.5), Value("b"), Value()}}});
    query.SetSQLText("SELECT NVL(A,0) I, NVL(B,0) F, 'x' S, NULL N FROM DUAL");
    query.Open();
    EXPECT_EQ(query.FieldByName("I").DataType(), DataType::Int64);
    EXPECT_EQ(query.FieldByName("F").DataType(), DataType::Float);
    EXPECT_TRUE(query.FieldByName("F").AsVariant().isFloat());  // 1 became 1.0
    EXPECT_EQ(query.FieldByName("S").DataType(), DataType::String);
    EXPECT_EQ(query.FieldByName("N").DataType(), DataType::String);
}

TEST_F(DbFixture, FetchedValuesConformToTheDeclaredType) {
    state->results.clear();
    // The raw row holds the integer 5 and a text timestamp, and opening must turn them into a
    // float and a date.
    state->addResult("FROM T", {{column("F", "NUMBER(10,2)"), column("D", "DATE")},
                                {{Value(5), Value("2024-01-29 10:00:00")}}});
    query.SetSQLText("SELECT F, D FROM T");
    query.Open();
    EXPECT_TRUE(query.FieldByName("F").AsVariant().isFloat());
    EXPECT_EQ(query.FieldByName("D").AsDateTime(), DateTime::fromParts(2024, 1, 29, 10));
    // Display text shows dates day first with the time, the same order the setters read.
    EXPECT_EQ(query.FieldByName("D").DisplayText(), "29/01/2024 10:00:00");
}

}  // namespace
}  // namespace korva::db::testing
