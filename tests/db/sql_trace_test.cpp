/*
 * Checks that SQL tracing hides secrets. maskSql replaces whatever follows IDENTIFIED BY with ***,
 * whether quoted or not and in any letter case. formatBind writes each bind as its name, an
 * optional field name in parentheses and its value, and masks the value when isSecretName flags
 * the name. The fixture tests send statements of the fake connection into a temporary file set
 * with SqlTrace::setFile, where an empty path turns tracing off, and then search the whole file
 * for what must and must not appear.
 */
#include "db/sql_trace.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "db_fixture.h"

namespace korva::db::testing {
namespace {

TEST(SqlTraceMask, RolePasswordIsMasked) {
    EXPECT_EQ(SqlTrace::maskSql("SET ROLE KORVA_USER IDENTIFIED BY ABC123XYZ"),
              "SET ROLE KORVA_USER IDENTIFIED BY ***");
    // The quoted password with a space inside is masked as one unit, and the trailing semicolon is
    // kept.
    EXPECT_EQ(SqlTrace::maskSql("set role r identified by \"a b\";"),
              "set role r identified by ***;");
    EXPECT_EQ(SqlTrace::maskSql("SELECT 1 FROM DUAL"), "SELECT 1 FROM DUAL");
}

TEST(SqlTraceMask, SecretBindNamesAreMasked) {
    EXPECT_TRUE(SqlTrace::isSecretName("WEB_SERVICE_SENHA"));
    EXPECT_TRUE(SqlTrace::isSecretName("password"));
    EXPECT_FALSE(SqlTrace::isSecretName("USUARIO"));
    // Masking follows the field name shown in parentheses, since the bind name here is the generic
    // V3.
    EXPECT_EQ(SqlTrace::formatBind({"V3", "SENHA_SAFE_TRACE", Value("x")}),
              "  :V3 (SENHA_SAFE_TRACE) = ***");
    EXPECT_EQ(SqlTrace::formatBind({"NOME", "", Value("x")}), "  :NOME = 'x'");
    EXPECT_EQ(SqlTrace::formatBind({"N", "", Value()}), "  :N = NULL");
}

class SqlTraceFileTest : public DbFixture {
  protected:
    void SetUp() override {
        DbFixture::SetUp();
        path = ::testing::TempDir() + "korva_trace_test.log";
        // Removing any leftover file first means contents() sees only this test's output.
        std::remove(path.c_str());
        SqlTrace::setFile(path);
    }
    void TearDown() override {
        // The empty path switches tracing off before the file is deleted, so later tests write
        // nowhere.
        SqlTrace::setFile("");
        std::remove(path.c_str());
    }
    std::string contents() const {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string path;
};

TEST_F(SqlTraceFileTest, StatementsAreWrittenWithBindsAndWithoutSecrets) {
    // The prefix must appear in the log just before the UPDATE text, which shows that the traced
    // statement is the translated one.
    state->translatedPrefix = "/*sqlite*/ ";
    connection.ExecSQL("SET ROLE KORVA_USER IDENTIFIED BY SEGREDO42");
    connection.ExecSQL("UPDATE T SET WEB_SERVICE_SENHA = :WEB_SERVICE_SENHA WHERE ID = :ID",
                       {{"WEB_SERVICE_SENHA", Value("segredo")}, {"ID", Value(3)}});
    openCachedRecordQuery();
    query.Edit();
    query.FieldByName("TIPO_VALIDACAO_DATA_ENTREGA").SetAsString("C");
    query.Post();
    // ApplyUpdates issues the generated update, whose bind V1 is expected to carry the field name
    // in parentheses.
    query.ApplyUpdates();
    const std::string log = contents();
    EXPECT_EQ(log.find("SEGREDO42"), std::string::npos);
    EXPECT_EQ(log.find("segredo"), std::string::npos);
    EXPECT_NE(log.find("IDENTIFIED BY ***"), std::string::npos);
    EXPECT_NE(log.find(":WEB_SERVICE_SENHA = ***"), std::string::npos);
    EXPECT_NE(log.find(":ID = 3"), std::string::npos);
    EXPECT_NE(log.find("/*sqlite*/ UPDATE T SET"), std::string::npos);
    EXPECT_NE(log.find(":V1 (TIPO_VALIDACAO_DATA_ENTREGA) = 'C'"), std::string::npos);
    // The record query's own text is traced as well.
    EXPECT_NE(log.find("FROM korva_ven.parametros"), std::string::npos);
}

TEST_F(SqlTraceFileTest, ErrorsAreTraced) {
    // Every statement executed from here on throws, so the trace must record the failure line.
    state->onExecute = [](const Executed&) -> std::int64_t {
        throw DatabaseError("ORA-00942: table or view does not exist");
    };
    EXPECT_THROW(connection.ExecSQL("DELETE FROM X"), DatabaseError);
    EXPECT_NE(contents().find("-- error: ORA-00942"), std::string::npos);
}

TEST_F(SqlTraceFileTest, NothingIsWrittenWhenOff) {
    SqlTrace::setFile("");
    EXPECT_FALSE(SqlTrace::enabled());
    connection.ExecSQL("DELETE FROM X");
    // With tracing off no file is written, so reading it yields an empty text.
    EXPECT_EQ(contents(), "");
}

}  // namespace
}  // namespace korva::db::testing
