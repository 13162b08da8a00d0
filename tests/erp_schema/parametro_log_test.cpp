#include <gtest/gtest.h>

#include "schema_db.h"

namespace korva::erp::schema {
namespace {

class ParametroLogTest : public testing::Test {
  protected:
    test::SchemaDb db{false};

    void SetUp() override {
        db.exec(
            "INSERT INTO \"KORVA_FIS.EMPRESA\" (CODIGO_EMPRESA, RAZAO_SOCIAL) "
            "VALUES (7, 'Empresa de Teste')");
    }
    std::string logCount() { return db.scalar("SELECT count(*) FROM \"KORVA.PARAMETRO_LOG\""); }
};

TEST_F(ParametroLogTest, InsertWithTextIsLoggedWithUserDateAndKey) {
    db.setUser("FATURAMENTO");
    db.exec(
        "INSERT INTO \"KORVA_VEN.PARAMETROS\" (CODIGO_EMPRESA, DADOS_ADICIONAIS_DANFE) "
        "VALUES (7, 'Texto inicial')");
    const auto rows = db.query(
        "SELECT NOME_TABELA, NOME_CAMPO, CHAVE_TABELA, CODIGO_EMPRESA, VALOR_ANTERIOR, "
        "VALOR_ATUAL, USUARIO, DATA_ALTERACAO FROM \"KORVA.PARAMETRO_LOG\"");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{
                           "KORVA_VEN.PARAMETROS", "DADOS_ADICIONAIS_DANFE", "CODIGO_EMPRESA: 7",
                           "7", "<null>", "Texto inicial", "FATURAMENTO", "2026-12-15 10:30:00"}));
}

TEST_F(ParametroLogTest, InsertWithoutTextIsNotLogged) {
    db.exec("INSERT INTO \"KORVA_VEN.PARAMETROS\" (CODIGO_EMPRESA) VALUES (7)");
    EXPECT_EQ(logCount(), "0");
}

struct UpdateCase {
    const char* name;
    const char* before;  // SQL literal
    const char* update;  // SET clause
    int logged;
};

void PrintTo(const UpdateCase& c, std::ostream* os) {
    *os << c.name;
}

class ParametroLogUpdateTest : public ParametroLogTest,
                               public testing::WithParamInterface<UpdateCase> {};

TEST_P(ParametroLogUpdateTest, LogsOnlyRealChangesOfTheText) {
    const auto& c = GetParam();
    db.exec(std::string("INSERT INTO \"KORVA_VEN.PARAMETROS\" (CODIGO_EMPRESA, "
                        "DADOS_ADICIONAIS_DANFE) VALUES (7, ") +
            c.before + ")");
    db.exec("DELETE FROM \"KORVA.PARAMETRO_LOG\"");
    db.exec(std::string("UPDATE \"KORVA_VEN.PARAMETROS\" SET ") + c.update +
            " WHERE CODIGO_EMPRESA = 7");
    EXPECT_EQ(logCount(), std::to_string(c.logged));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParametroLogUpdateTest,
    testing::Values(UpdateCase{"TextChanged", "'A'", "DADOS_ADICIONAIS_DANFE = 'B'", 1},
                    UpdateCase{"TextUnchanged", "'A'", "DADOS_ADICIONAIS_DANFE = 'A'", 0},
                    UpdateCase{"NullToNull", "NULL", "DADOS_ADICIONAIS_DANFE = NULL", 0},
                    UpdateCase{"NullToText", "NULL", "DADOS_ADICIONAIS_DANFE = 'B'", 1},
                    UpdateCase{"TextToNull", "'A'", "DADOS_ADICIONAIS_DANFE = NULL", 1},
                    UpdateCase{"OtherColumn", "'A'", "UTILIZA_NFE = 1", 0},
                    UpdateCase{"OtherColumnWithSameText", "'A'",
                               "UTILIZA_NFE = 1, DADOS_ADICIONAIS_DANFE = 'A'", 0}),
    [](const testing::TestParamInfo<UpdateCase>& info) { return info.param.name; });

TEST_F(ParametroLogTest, UpdateKeepsOldAndNewText) {
    db.exec(
        "INSERT INTO \"KORVA_VEN.PARAMETROS\" (CODIGO_EMPRESA, DADOS_ADICIONAIS_DANFE) "
        "VALUES (7, 'Antigo')");
    db.exec(
        "UPDATE \"KORVA_VEN.PARAMETROS\" SET DADOS_ADICIONAIS_DANFE = 'Novo' "
        "WHERE CODIGO_EMPRESA = 7");
    const auto rows = db.query(
        "SELECT VALOR_ANTERIOR, VALOR_ATUAL FROM \"KORVA.PARAMETRO_LOG\" "
        "ORDER BY ID_PARAMETRO_LOG DESC LIMIT 1");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Antigo", "Novo"}));
}

}  // namespace
}  // namespace korva::erp::schema
