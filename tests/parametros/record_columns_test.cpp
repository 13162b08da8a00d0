/*
 * Checks the main query's column layout against the schema: PARAMETROS's own columns come first in
 * schema order, then the description columns from lookups, and no name appears twice. It also
 * checks that every lookup points at existing tables and columns, that unscoped lookups join on
 * their table's whole key, and the null-value list. Finally it checks fixed pieces of the
 * generated SQL text: the program marker, the tables and join, the permitted-companies filter, one
 * NVL, one lookup subquery and the closing ORDER BY.
 */
#include "parametros/registro/record_columns.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "erp/schema/parametros_columns.h"
#include "erp/schema/schema.h"
#include "parametros/registro/main_query_sql.h"

namespace korva::parametros {
namespace {

// ASCII upper-casing with toupper. The cast to unsigned char keeps negative char values out of
// toupper's domain.
std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

TEST(RecordColumns, DeliversTheOwnColumnsThenTheDescriptions) {
    const auto names = mainQueryColumnNames();
    // The names are 515 own columns plus 190 descriptions, and the own ones must come first, in
    // the schema's order.
    ASSERT_EQ(names.size(), 515u + 190u);
    const auto own = erp::schema::parametrosOwnColumns();
    for (std::size_t i = 0; i < own.size(); ++i) EXPECT_EQ(names[i], own[i].name);
    EXPECT_EQ(descriptionColumnNames().size(), 190u);
}

TEST(RecordColumns, ResultColumnNamesAreUnique) {
    std::set<std::string> seen;
    for (const auto& name : mainQueryColumnNames()) {
        EXPECT_TRUE(seen.insert(name).second) << name << " delivered twice";
    }
}

// The own columns must equal the table's columns minus parametrosExtraColumns. They are compared
// as sets, so order does not matter here.
TEST(RecordColumns, OwnColumnsAreTheTablesColumnsButTheUnreadOnes) {
    const auto* table = erp::schema::findTable(erp::schema::kParametrosTable);
    ASSERT_NE(table, nullptr);
    std::set<std::string> expected;
    for (const auto& column : table->columns) expected.insert(column.name);
    for (const auto& extra : erp::schema::parametrosExtraColumns()) {
        expected.erase(std::string(extra.name));
    }
    std::set<std::string> own;
    for (const auto& column : erp::schema::parametrosOwnColumns()) {
        own.insert(std::string(column.name));
    }
    EXPECT_EQ(own, expected);
}

TEST(RecordColumns, EveryLookupNamesAnOwnColumnAndExistingColumnsOfItsTable) {
    const auto* parametros = erp::schema::findTable(erp::schema::kParametrosTable);
    ASSERT_NE(parametros, nullptr);
    for (const auto& join : descriptionJoins()) {
        SCOPED_TRACE(join.ownColumn);
        EXPECT_NE(parametros->column(join.ownColumn), nullptr);
        // DBA_JOBS skips the table and column checks, but the own column above is still checked
        // for it.
        if (join.table == "DBA_JOBS") continue;  // the server's catalogue, not ERP schema
        const auto* table = erp::schema::findTable(join.table);
        ASSERT_NE(table, nullptr) << join.table;
        EXPECT_NE(table->column(join.key), nullptr) << join.key;
        for (const auto& column : join.delivered) {
            EXPECT_NE(table->column(column.column), nullptr) << column.column;
        }
        // A scalar lookup must find at most one row: the key is the table's key, or the
        // lookup is scoped (and aggregated).
        if (join.scope.empty()) {
            // An unscoped lookup must join on its table's whole key as a single column. For
            // example, join.key codigo_tipo_baixa matches a key of {"CODIGO_TIPO_BAIXA"}, while a
            // two-column key fails.
            EXPECT_EQ(table->key, std::vector<std::string>{upper(join.key)}) << join.table;
        }
    }
}

TEST(RecordColumns, NullValuesNameOwnColumns) {
    const auto* parametros = erp::schema::findTable(erp::schema::kParametrosTable);
    ASSERT_NE(parametros, nullptr);
    EXPECT_EQ(nullValues().size(), 19u);
    for (const auto& entry : nullValues()) {
        EXPECT_NE(parametros->column(entry.column), nullptr) << entry.column;
    }
}

// The tenth warehouse keeps 10 in its delivered names, while the first is padded to 01, so both
// spell two digits. found must end at 2, once each join is met.
TEST(RecordColumns, TheTenWarehousesDeliverTwoDigitNames) {
    int found = 0;
    for (const auto& join : descriptionJoins()) {
        if (join.ownColumn == "ALMOXARIFADO_PRODUTO_10") {
            ++found;
            ASSERT_EQ(join.delivered.size(), 2u);
            EXPECT_EQ(join.delivered[0].as, "CODIGO_ALMOX_PRODUTO_10");
            EXPECT_EQ(join.delivered[1].as, "DESCRICAO_ALMOX_PRODUTO_10");
        }
        if (join.ownColumn == "ALMOXARIFADO_PRODUTO_1") {
            ++found;
            EXPECT_EQ(join.delivered[1].as, "DESCRICAO_ALMOX_PRODUTO_01");
        }
    }
    EXPECT_EQ(found, 2);
}

TEST(MainQuerySql, FiltersByPermittedCompaniesAndOrdersByCompany) {
    const std::string sql = mainQuerySql();
    EXPECT_NE(sql.find("/*PRG#4512*/"), std::string::npos);
    EXPECT_NE(sql.find("FROM korva_ven.parametros P, korva_fis.empresa E"), std::string::npos);
    EXPECT_NE(sql.find("P.CODIGO_EMPRESA = E.CODIGO_EMPRESA"), std::string::npos);
    EXPECT_NE(sql.find("P.CODIGO_EMPRESA IN (SELECT X.CODIGO_EMPRESA FROM "
                       "KORVA.EMPRESAS_PERMITIDAS X)"),
              std::string::npos);
    EXPECT_NE(sql.find("NVL(P.TIPO_VALIDACAO_DATA_ENTREGA, 'R') TIPO_VALIDACAO_DATA_ENTREGA"),
              std::string::npos);
    EXPECT_NE(sql.find("(SELECT J.DESCRICAO FROM korva_fin.tipo_baixa J WHERE "
                       "J.CODIGO_TIPO_BAIXA = P.CODIGO_BAIXA_DEVOLUCAO) DESCRICAO_BAIXA_DEVOLUCAO"),
              std::string::npos);
    // rfind must land 25 characters before the end, which is the length of "ORDER BY
    // P.CODIGO_EMPRESA", so the SQL ends with that clause and nothing follows it.
    EXPECT_EQ(sql.rfind("ORDER BY P.CODIGO_EMPRESA"), sql.size() - 25);
}

}  // namespace
}  // namespace korva::parametros
