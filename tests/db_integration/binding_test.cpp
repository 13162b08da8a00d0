// Values on their way to and from the embedded database: empty texts, parameter names,
// and the types the declared column types are delivered as.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "db/connection.h"
#include "db/params.h"
#include "db/query.h"
#include "demo_session.h"
#include "sql_capture.h"

namespace korva::db::integration {
namespace {

// Every empty-text route uses this statement, so each one updates the same column of company 1
// through the bind name OBS.
constexpr const char* kSetObservacao =
    "UPDATE korva_ven.parametros SET OBSERVACAO_CORPO_NOTA = :OBS WHERE CODIGO_EMPRESA = 1";

// --- an empty text is stored as null, whichever way it travels ---

struct EmptyTextCase {
    // The route name, which the naming lambda of the instantiation turns into the test name.
    const char* name;
    std::function<void(Connection&)> write;  // writes "" into OBSERVACAO_CORPO_NOTA of company 1
};

void PrintTo(const EmptyTextCase& c, std::ostream* out) {
    *out << c.name;
}

class EmptyTextTest : public DemoDatabaseTest,
                      public ::testing::WithParamInterface<EmptyTextCase> {};

TEST_P(EmptyTextTest, IsBoundAsNull) {
    // The check would prove nothing if the column were already null before the write.
    ASSERT_FALSE(parametro("OBSERVACAO_CORPO_NOTA").isNull());
    auto connection = connect();
    // The trace is captured into a file in the test folder while the write runs.
    SqlCapture capture(folder_.path() / "trace.sql");
    GetParam().write(*connection);
    EXPECT_EQ(parametro("OBSERVACAO_CORPO_NOTA"), Value());
    // The bind must show as NULL in the trace, and no empty quoted literal may appear anywhere, so
    // an empty text never travels as ''.
    EXPECT_NE(capture.text().find(" = NULL\n"), std::string::npos) << capture.text();
    EXPECT_EQ(capture.text().find("''"), std::string::npos) << capture.text();
}

// Each case runs the same checks through a different path from the caller's value to the bind.
INSTANTIATE_TEST_SUITE_P(
    Routes, EmptyTextTest,
    ::testing::Values(EmptyTextCase{"ConnectionNamedValue",
                                    [](Connection& c) {
                                        // A named value passed straight to the connection.
                                        c.ExecSQL(kSetObservacao, {{"OBS", Value("")}});
                                    }},
                      EmptyTextCase{"ConnectionParams",
                                    [](Connection& c) {
                                        // A Params collection built by hand and passed whole.
                                        Params params;
                                        params.Add("OBS").SetAsString("");
                                        c.ExecSQL(kSetObservacao, params);
                                    }},
                      EmptyTextCase{"QueryParamAsString",
                                    [](Connection& c) {
                                        Query q(&c);
                                        q.SetSQLText(kSetObservacao);
                                        q.ParamByName("OBS").SetAsString("");
                                        q.ExecSQL();
                                    }},
                      EmptyTextCase{"QueryParamTypedValue",
                                    [](Connection& c) {
                                        Query q(&c);
                                        q.SetSQLText(kSetObservacao);
                                        // An explicitly typed empty string Value, rather than a
                                        // setter taking text.
                                        q.ParamByName("OBS").SetValue(Value(std::string()));
                                        q.ExecSQL();
                                    }},
                      EmptyTextCase{"FieldAsString",
                                    [](Connection& c) {
                                        Query record(&c);
                                        // This is a cached-updates record, so the change reaches
                                        // the database only at ApplyUpdates.
                                        openParametrosRecord(record, 1);
                                        record.Edit();
                                        record.FieldByName("OBSERVACAO_CORPO_NOTA").SetAsString("");
                                        record.Post();
                                        record.ApplyUpdates();
                                    }},
                      EmptyTextCase{
                          "FieldAsVariant",
                          [](Connection& c) {
                              Query record(&c);
                              openParametrosRecord(record, 1);
                              // With cached updates off, Post itself must write the row, since no
                              // ApplyUpdates follows.
                              record.SetCachedUpdates(false);
                              record.Edit();
                              record.FieldByName("OBSERVACAO_CORPO_NOTA").SetAsVariant(Value(""));
                              record.Post();
                          }}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty text compared with '=' matches nothing, as a null does.
TEST_F(DemoDatabaseTest, AnEmptyTextParameterMatchesNoRow) {
    // A row with a null observation exists, so the empty result shows that '=' does not match a
    // null either.
    storedExecute(
        "UPDATE korva_ven.parametros SET OBSERVACAO_CORPO_NOTA = NULL WHERE CODIGO_EMPRESA = 2");
    auto connection = connect();
    Query q(connection.get());
    q.SetSQLText(
        "SELECT CODIGO_EMPRESA FROM korva_ven.parametros WHERE OBSERVACAO_CORPO_NOTA = :OBS");
    q.ParamByName("OBS").SetAsString("");
    q.Open();
    // No row matches, because the empty text is bound as null and a comparison with null is never
    // true.
    EXPECT_TRUE(q.IsEmpty());
}

// --- parameter names match without regard to case ---

struct ParamNameCase {
    const char* name;
    const char* sql;
    const char* setAs;
};

void PrintTo(const ParamNameCase& c, std::ostream* out) {
    *out << c.name;
}

class ParamNameTest : public DemoDatabaseTest,
                      public ::testing::WithParamInterface<ParamNameCase> {};

TEST_P(ParamNameTest, ReachesTheBindVariable) {
    const auto& c = GetParam();
    auto connection = connect();
    Query q(connection.get());
    q.SetSQLText(c.sql);
    // The text holds a single parameter even when its name is spelled several ways, so spellings
    // are merged without regard to case.
    ASSERT_EQ(q.Params().Count(), 1);
    // In each case the spelling used here differs from at least one spelling in the SQL text.
    q.ParamByName(c.setAs).SetAsString("KORVA-EXP02");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "EXPED02");
    // Field names are also looked up without regard to case.
    EXPECT_EQ(q.FieldByName("nome").AsString(), "EXPED02");
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, ParamNameTest,
    ::testing::Values(
        ParamNameCase{"LowerForUpper",
                      "SELECT NOME FROM korva_pcp.parametro_balanca WHERE ESTACAO = :P_ESTACAO",
                      "p_estacao"},
        ParamNameCase{"MixedForUpper",
                      "SELECT NOME FROM korva_pcp.parametro_balanca WHERE ESTACAO = :P_ESTACAO",
                      "P_Estacao"},
        ParamNameCase{"UpperForLower",
                      "SELECT NOME FROM korva_pcp.parametro_balanca WHERE ESTACAO = :p_estacao",
                      "P_ESTACAO"},
        ParamNameCase{"TwoSpellingsInTheText",
                      "SELECT NOME FROM korva_pcp.parametro_balanca\n"
                      " WHERE ESTACAO = :P_ESTACAO AND NOME_ALIAS IS NOT NULL\n"
                      "   AND (ESTACAO = :p_estacao OR :P_Estacao IS NULL)",
                      "p_estacao"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DemoDatabaseTest, StatementValuesMatchBindVariablesWithoutRegardToCase) {
    auto connection = connect();
    // Values named in lower case must reach bind variables written in mixed and upper case, and
    // one changed row shows that both matched.
    const auto changed = connection->ExecSQL(
        "UPDATE korva_pcp.parametro_balanca SET NOME_ALIAS = :Nome_Alias WHERE ESTACAO = "
        ":P_ESTACAO",
        {{"nome_alias", Value("Doca 2")}, {"p_estacao", Value("KORVA-EXP02")}});
    EXPECT_EQ(changed, 1);
    // The value is read back through the separate checking session, not the connection under test.
    EXPECT_EQ(storedValue("SELECT NOME_ALIAS FROM korva_pcp.parametro_balanca "
                          "WHERE ESTACAO = 'KORVA-EXP02'"),
              Value("Doca 2"));
}

// --- declared types and the types they are delivered as ---

struct TypeCase {
    const char* column;
    DataType type;
    // Precision and scale expected from the field, where -1 marks the DATE and memo columns, which
    // carry none.
    int precision;
    int scale;
    Value value;  // of company 1 (the date is set by the test)
};

void PrintTo(const TypeCase& c, std::ostream* out) {
    *out << c.column;
}

class TypeMappingTest : public DemoDatabaseTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(TypeMappingTest, DeclaredTypeGivesTheFieldTypeAndTheValueKind) {
    const auto& c = GetParam();
    // Sets a known date with a time, so the DATE case has a fixed expected value.
    storedExecute(
        "UPDATE korva_ven.parametros SET DATA_INICIO_CONTROLE_FAT = :D WHERE CODIGO_EMPRESA = 1",
        {{"D", Value(DateTime::fromParts(2024, 3, 1, 8, 30))}});
    auto connection = connect();
    Query q(connection.get());
    q.SetSQLText(std::string("SELECT P.") + c.column +
                 " FROM korva_ven.parametros P WHERE P.CODIGO_EMPRESA = 1");
    q.Open();
    // Only one column is selected, so index 0 is that column.
    const Field& field = q.FieldAt(0);
    EXPECT_EQ(field.FieldName(), c.column);
    EXPECT_EQ(field.DataType(), c.type) << dataTypeName(field.DataType());
    EXPECT_EQ(field.Precision(), c.precision);
    EXPECT_EQ(field.Scale(), c.scale);
    const Value v = field.AsVariant();
    EXPECT_EQ(v, c.value);
    // The value's kind must follow the field type, and every integer width falls to the default
    // branch.
    switch (c.type) {
        case DataType::Float:
            EXPECT_TRUE(v.isFloat());
            break;
        case DataType::DateTime:
            EXPECT_TRUE(v.isDateTime());
            break;
        case DataType::String:
        case DataType::Memo:
            EXPECT_TRUE(v.isText());
            break;
        default:
            EXPECT_TRUE(v.isInteger());
    }
}

// Precision 10 gives Int64, 5 gives Int32, 1 and 2 give Int8, and a scale of 2 or 3 gives Float.
INSTANTIATE_TEST_SUITE_P(
    DemoColumns, TypeMappingTest,
    ::testing::Values(
        TypeCase{"CODIGO_EMPRESA", DataType::Int64, 10, 0, Value(1)},
        TypeCase{"SEQUENCIAL_TRANSPORTADORA", DataType::Int64, 10, 0, Value(1)},
        TypeCase{"UTILIZA_NFE", DataType::Int8, 1, 0, Value(1)},
        TypeCase{"TIPO_CARGA", DataType::Int8, 2, 0, Value(5)},
        TypeCase{"DIAS_MAXIMO_ENTREGA", DataType::Int32, 5, 0, Value(7)},
        TypeCase{"PERCENTUAL_LIMITE_TROCA", DataType::Float, 15, 2, Value(2.5)},
        // Stored by the engine as the integer 25: still delivered as a floating-point value.
        TypeCase{"PESO_MEDIO_PALLET", DataType::Float, 15, 3, Value(25.0)},
        TypeCase{"CONDICAO_DESCONTO", DataType::String, 1, 0, Value("D")},
        TypeCase{"DATA_INICIO_CONTROLE_FAT", DataType::DateTime, -1, -1,
                 Value(DateTime::fromParts(2024, 3, 1, 8, 30))},
        TypeCase{"DADOS_ADICIONAIS_DANFE", DataType::Memo, -1, -1,
                 Value("Produto de origem animal inspecionado. Conservar resfriado entre 0 °C e "
                       "4 °C.")}),
    [](const auto& info) { return std::string(info.param.column); });

// A flag read as a small integer compares equal to what the screens write.
TEST_F(DemoDatabaseTest, AFlagWrittenAsTextIsStoredAsANumber) {
    auto connection = connect();
    Query record(connection.get());
    openParametrosRecord(record, 1);
    record.Edit();
    // The flag is set as the text "1", and the NUMBER(1) field must convert it so that typeof on
    // the checking session reports integer, not text.
    record.FieldByName("BLOQUEIO_TABELA_PRECO").SetAsString("1");
    record.Post();
    record.ApplyUpdates();
    EXPECT_EQ(storedValue("SELECT typeof(BLOQUEIO_TABELA_PRECO) FROM korva_ven.parametros "
                          "WHERE CODIGO_EMPRESA = 1"),
              Value("integer"));
}

}  // namespace
}  // namespace korva::db::integration
