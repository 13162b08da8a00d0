// Oracle's column rules and error texts on the embedded database: what a program sees when
// it writes a value its column cannot hold, or names what does not exist.

#include <gtest/gtest.h>

#include "demo_fixture.h"

namespace korva::erp::testing {
namespace {

using db::Value;

// Each test gets its own copy of the demo database and an ADMIN session with role, formats and
// company already set by connectAsSession.
class ColumnRulesTest : public DemoDatabaseTest {
  protected:
    void SetUp() override {
        DemoDatabaseTest::SetUp();
        connection_ = connectAsSession("ADMIN");
    }
    // Reads one column of company 1's parameter row; at() throws when the query returned no row,
    // instead of reading past the end.
    Value parametro(const std::string& coluna) {
        return queryAll(*connection_,
                        "SELECT " + coluna + " FROM korva_ven.parametros WHERE codigo_empresa = 1")
            .at(0)
            .at(0);
    }
    std::unique_ptr<db::DriverConnection> connection_;
};

// One refused statement: a name for the test, SQL with the single bind V, the value bound to it,
// and the exact error text expected.
struct Refused {
    const char* name;
    const char* sql;
    Value value;
    const char* message;
};

void PrintTo(const Refused& c, std::ostream* os) {
    *os << c.name;
}

// The rounding case shows that a value is rounded to the column's scale before its precision is
// checked. utiliza_peso_minimo keeps 0.4 as 0, so 9.6 rounds to 10, which has one digit too many,
// just as the plain 10 of the case above does.
const Refused kRefused[] = {
    {"TextLongerThanItsColumn",
     "UPDATE korva_ven.parametros SET especie = :V WHERE codigo_empresa = 1", Value("NFE-SAIDA"),
     "ORA-12899: valor muito grande para a coluna \"KORVA_VEN\".\"PARAMETROS\".\"ESPECIE\" "
     "(real: 9, máximo: 5)"},
    {"NumberLargerThanItsPrecision",
     "UPDATE korva_ven.parametros SET percentual_limite_troca = :V WHERE codigo_empresa = 1",
     Value(1e13), "ORA-01438: valor maior que a precisão especificada para esta coluna"},
    {"FlagOfTwoDigits",
     "UPDATE korva_ven.parametros SET utiliza_peso_minimo = :V WHERE codigo_empresa = 1", Value(10),
     "ORA-01438: valor maior que a precisão especificada para esta coluna"},
    {"RoundingUpPastThePrecision",
     "UPDATE korva_ven.parametros SET utiliza_peso_minimo = :V WHERE codigo_empresa = 1",
     Value(9.6), "ORA-01438: valor maior que a precisão especificada para esta coluna"},
    {"TextTooLongOnInsert",
     "INSERT INTO korva_ven.condicao_desconto (codigo_condicao_desconto, descricao) VALUES "
     "(:V, 'x')",
     Value("ABCDEFGHIJK"),
     "ORA-12899: valor muito grande para a coluna "
     "\"KORVA_VEN\".\"CONDICAO_DESCONTO\".\"CODIGO_CONDICAO_DESCONTO\" (real: 11, máximo: 10)"},
    {"DuplicateKey", "INSERT INTO korva_ven.parametros (codigo_empresa) VALUES (:V)", Value(1),
     "ORA-00001: restrição exclusiva (KORVA_VEN.PK_PARAMETROS) violada"},
    {"MissingTable", "SELECT :V FROM korva_ven.nao_existe", Value(1),
     "ORA-00942: a tabela ou view não existe"},
    {"MissingColumn", "SELECT nao_existe FROM korva_ven.parametros WHERE codigo_empresa = :V",
     Value(1), "ORA-00904: \"NAO_EXISTE\": identificador inválido"},
};

class RefusedWriteTest : public ColumnRulesTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedWriteTest, IsRefusedWithOraclesText) {
    const Refused& c = GetParam();
    EXPECT_EQ(errorOf(*connection_, c.sql, {{"V", c.value}}), c.message);
}

// The last argument names each instance after the case's name field, so failures read as
// Oracle/RefusedWriteTest.<name>.
INSTANTIATE_TEST_SUITE_P(Oracle, RefusedWriteTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// 12.3456 is stored as 12.35 and 0.4 as 0. A later update that fails on especie must also leave
// percentual_limite_troca at 12.35, so a refused statement writes none of its columns.
TEST_F(ColumnRulesTest, DecimalsAreRoundedToTheColumnsScaleAndARefusalChangesNothing) {
    execute(*connection_,
            "UPDATE korva_ven.parametros SET percentual_limite_troca = :V, "
            "utiliza_peso_minimo = :F WHERE codigo_empresa = 1",
            {{"V", Value(12.3456)}, {"F", Value(0.4)}});
    EXPECT_DOUBLE_EQ(parametro("percentual_limite_troca").toDouble(), 12.35);
    EXPECT_EQ(parametro("utiliza_peso_minimo").toInt(), 0);

    const Value especie = parametro("especie");
    EXPECT_FALSE(errorOf(*connection_,
                         "UPDATE korva_ven.parametros SET especie = 'NFE-SAIDA', "
                         "percentual_limite_troca = 1 WHERE codigo_empresa = 1")
                     .empty());
    EXPECT_EQ(parametro("especie"), especie);
    EXPECT_DOUBLE_EQ(parametro("percentual_limite_troca").toDouble(), 12.35);
}

// The limits are inclusive: a five-character text fits its five-character column, and
// 9999999999999.99, just under the 1e13 refused above, is stored unchanged.
TEST_F(ColumnRulesTest, ATextOfExactlyItsLengthAndTheLargestNumberAreKept) {
    execute(*connection_,
            "UPDATE korva_ven.parametros SET especie = 'NFE-S', percentual_limite_troca = "
            ":V WHERE codigo_empresa = 1",
            {{"V", Value(9999999999999.99)}});
    EXPECT_EQ(parametro("especie"), Value("NFE-S"));
    EXPECT_DOUBLE_EQ(parametro("percentual_limite_troca").toDouble(), 9999999999999.99);
}

}  // namespace
}  // namespace korva::erp::testing
