/*
 * Checks the schema description from tables() and sequences() in two ways. The static checks cover
 * unique, upper-case qualified names, unique column names, and column types that
 * db::mapDeclaredType recognises. The live checks use a SchemaDb: each table must exist under its
 * full name, the listed views must return rows, and demo ids must stay below 1000. findTable is
 * also checked for case-insensitive lookup.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "db/driver.h"
#include "erp/schema/schema.h"
#include "schema_db.h"

namespace korva::erp::schema {
namespace {

TEST(SchemaStatements, CreateTheSchemaAndLoadTheDemoData) {
    // The constructor throws on the first failing statement, so passing here means every schema
    // and demo statement ran.
    EXPECT_NO_THROW(test::SchemaDb db(true));
}

TEST(SchemaStatements, EveryTableIsCreatedUnderItsQualifiedName) {
    test::SchemaDb db(false);
    for (const auto& t : tables()) {
        // The whole qualified name, dot included, must match sqlite_master's name, so each table
        // is one identifier such as KORVA_FIS.EMPRESA rather than a table in an attached schema.
        EXPECT_EQ(db.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '" +
                            t.name + "'"),
                  "1")
            << t.name;
    }
}

TEST(SchemaStatements, TableNamesAreQualifiedUpperCaseAndUnique) {
    std::set<std::string> names;
    for (const auto& t : tables()) {
        EXPECT_TRUE(names.insert(t.name).second) << t.name;
        EXPECT_NE(t.name.find('.'), std::string::npos) << t.name;
        // Only lowercase letters fail. Digits, dots and underscores pass.
        for (const char c : t.name) EXPECT_FALSE(std::islower(static_cast<unsigned char>(c)));
    }
}

TEST(SchemaStatements, EveryColumnTypeMapsToADeliveredType) {
    for (const auto& t : tables()) {
        // The set is rebuilt for each table, so column names must be unique within a table but may
        // repeat across tables.
        std::set<std::string> columns;
        for (const auto& c : t.columns) {
            EXPECT_TRUE(columns.insert(c.name).second) << t.name << "." << c.name;
            EXPECT_NE(db::mapDeclaredType(c.type), db::DataType::Unknown)
                << t.name << "." << c.name << " " << c.type;
        }
    }
}

TEST(SchemaStatements, FindTableIgnoresCase) {
    ASSERT_NE(findTable("korva_fis.empresa"), nullptr);
    EXPECT_EQ(findTable("korva_fis.empresa")->name, "KORVA_FIS.EMPRESA");
    EXPECT_EQ(findTable("KORVA_FIS.NAO_EXISTE"), nullptr);
    // The lookup is expected to succeed with the column name written in lower case.
    EXPECT_NE(findTable("KORVA_VEN.PARAMETROS")->column("dados_adicionais_danfe"), nullptr);
}

TEST(SchemaStatements, ViewsDeliverTheColumnsTheScreensRead) {
    test::SchemaDb db(true);
    for (const char* sql : {
             "SELECT CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA FROM \"KORVA_MAT.V_ALMOXARIFADO\"",
             "SELECT ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, CPF_CNPJ, TIPO_ENTIDADE, "
             "SITUACAO FROM \"KORVA_VEN.V_ENTIDADE\"",
             "SELECT CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_PRODUTO, ATIVO FROM "
             "\"KORVA_VEN.V_PRODUTO\"",
             "SELECT ID_DESTINO_RECEPCAO_PRODUTO, CODIGO_DESTINO, DESCRICAO, ID_CAMARA, ATIVO "
             "FROM \"KORVA_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT\"",
             "SELECT \"Código\", \"Descrição\" FROM \"KORVA_FIS.V_TIPO_CARGA\"",
         }) {
        // Only non-emptiness is checked. A missing column fails earlier, at prepare, and query
        // turns that into an exception.
        EXPECT_FALSE(db.query(sql).empty()) << sql;
    }
}

TEST(SchemaStatements, SequencesAreCompanionIdsWithDistinctNames) {
    std::set<std::string> names;
    for (const auto& s : sequences()) {
        EXPECT_TRUE(names.insert(s.name).second) << s.name;
        // The companions' ids, and the change log's.
        EXPECT_TRUE(s.name.rfind("KORVA_VEN.", 0) == 0 || s.name == "KORVA.SQ_PARAMETRO_LOG")
            << s.name;
        EXPECT_GT(s.start, 0);
    }
    EXPECT_TRUE(names.count("KORVA_VEN.SEQ_PARAMETROS_FORNECEDOR_UF"));
    EXPECT_TRUE(names.count("KORVA_VEN.SQ_PARAMETROS_AUTORIZA_XML"));
}

// Demo ids stay below the sequences' first values, so new rows never collide.
TEST(SchemaStatements, DemoIdsStayBelowSequenceStarts) {
    test::SchemaDb db(true);
    // Each table name is quoted in the SQL because it contains a dot.
    for (const auto& [table, id] : std::initializer_list<std::pair<const char*, const char*>>{
             {"KORVA_VEN.PARAMETROS_FORNECEDOR_UF", "ID_PARAMETROS_FORNECEDOR_UF"},
             {"KORVA_VEN.PARAMETROS_AUTORIZA_XML", "ID_PARAMETROS_AUTORIZA_XML"},
             {"KORVA_VEN.ALCADA_LIMITE_CREDITO", "ID_ALCADA_LIMITE_CREDITO"},
         }) {
        // coalesce turns the max of an empty table into 0, so a table without demo rows passes.
        // The 1000 bound is fixed in the test, not read from sequences().
        EXPECT_LT(std::stoll(db.scalar(std::string("SELECT coalesce(max(") + id + "), 0) FROM \"" +
                                       table + "\"")),
                  1000)
            << table;
    }
}

}  // namespace
}  // namespace korva::erp::schema
