// The change log table of the parameters record: the database keeps it, the record's save
// writes it (the table itself logs nothing), and the demo holds earlier DANFE versions.

#include <gtest/gtest.h>

#include "schema_db.h"

namespace korva::erp::schema {
namespace {

// Each test gets a fresh SchemaDb built with false. SetUp then adds company 7, the company whose
// parameters row the test writes.
class ParametroLogTest : public testing::Test {
  protected:
    test::SchemaDb db{false};

    void SetUp() override {
        db.exec(
            "INSERT INTO \"KORVA_FIS.EMPRESA\" (CODIGO_EMPRESA, RAZAO_SOCIAL) "
            "VALUES (7, 'Empresa de Teste')");
    }
    // Counts every log row of every company; the test below expects "0".
    std::string logCount() { return db.scalar("SELECT count(*) FROM \"KORVA.PARAMETRO_LOG\""); }
};

// Inserting and then updating the parameters row directly still leaves the log empty. The second
// query checks that no trigger's SQL inserts into PARAMETRO_LOG, so log rows can only come from
// code that writes them itself.
TEST_F(ParametroLogTest, WritingTheRecordDirectlyLogsNothing) {
    db.exec(
        "INSERT INTO \"KORVA_VEN.PARAMETROS\" (CODIGO_EMPRESA, DADOS_ADICIONAIS_DANFE) "
        "VALUES (7, 'Antigo')");
    db.exec(
        "UPDATE \"KORVA_VEN.PARAMETROS\" SET DADOS_ADICIONAIS_DANFE = 'Novo', UTILIZA_NFE = 1 "
        "WHERE CODIGO_EMPRESA = 7");
    EXPECT_EQ(logCount(), "0");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND "
                        "sql LIKE '%INSERT INTO%PARAMETRO_LOG%'"),
              "0");
}

// Built with true, the database holds three DADOS_ADICIONAIS_DANFE log rows for company 1. The
// newest row in the whole log, ordered by DATA_ALTERACAO, must carry company 1's current DANFE
// text as VALOR_ATUAL.
TEST(ParametroLogDemoTest, CompanyOneHasThreeDanfeVersionsTheNewestBeingItsText) {
    test::SchemaDb db{true};
    EXPECT_EQ(db.scalar("SELECT count(*) FROM \"KORVA.PARAMETRO_LOG\" WHERE CODIGO_EMPRESA = 1 "
                        "AND NOME_CAMPO = 'DADOS_ADICIONAIS_DANFE'"),
              "3");
    EXPECT_EQ(db.scalar("SELECT VALOR_ATUAL FROM \"KORVA.PARAMETRO_LOG\" ORDER BY DATA_ALTERACAO "
                        "DESC LIMIT 1"),
              db.scalar("SELECT DADOS_ADICIONAIS_DANFE FROM \"KORVA_VEN.PARAMETROS\" WHERE "
                        "CODIGO_EMPRESA = 1"));
}

}  // namespace
}  // namespace korva::erp::schema
