/*
 * Checks the PARAMETROS column lists from parametros_columns.h: the number of own columns, that no
 * name repeats, that every declared type maps to a known DataType, how many columns each page
 * holds, and the kind of some chosen columns. The last test builds a SchemaDb with false and
 * compares the created table with the lists: the own columns come first in list order, then the
 * extra ones.
 */
#include "erp/schema/parametros_columns.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "db/driver.h"
#include "schema_db.h"

namespace korva::erp::schema {
namespace {

TEST(ParametrosColumns, HasTheOwnColumnsOnceEachStartingWithTheKey) {
    const auto columns = parametrosOwnColumns();
    // 515 own columns. With 516 columns in the created table, this leaves exactly one extra
    // column.
    ASSERT_EQ(columns.size(), 515u);
    EXPECT_EQ(columns.front().name, "CODIGO_EMPRESA");
    std::set<std::string_view> names;
    // set::insert answers false for a name it already holds, so each duplicate fails with its
    // name.
    for (const auto& c : columns) EXPECT_TRUE(names.insert(c.name).second) << c.name;
    // An extra column must not reuse the name of an own column.
    for (const auto& c : parametrosExtraColumns()) EXPECT_FALSE(names.count(c.name)) << c.name;
}

TEST(ParametrosColumns, EveryTypeMapsToADeliveredType) {
    for (const auto& c : parametrosOwnColumns()) {
        // mapDeclaredType turns a declared type string such as "NUMBER(10)" into a DataType;
        // Unknown means the type would not be delivered as any known kind.
        EXPECT_NE(db::mapDeclaredType(c.type), db::DataType::Unknown) << c.name << " " << c.type;
    }
    for (const auto& c : parametrosExtraColumns()) {
        EXPECT_NE(db::mapDeclaredType(c.type), db::DataType::Unknown) << c.name;
    }
}

TEST(ParametrosColumns, PagesHoldTheirColumnCounts) {
    // These counts add up to 515, the number of own columns
    // (1+23+17+58+65+40+5+107+48+43+12+16+55+9+16). So every own column must fall on one of these
    // pages.
    const std::map<std::string_view, std::size_t> expected = {
        {kPageCabecalho, 1},
        {"Parâmetros Gerais", 23},
        {"Estoque", 17},
        {"Pedido", 58},
        {"Expedição", 65},
        {"Recepção de Produtos", 40},
        {"Certificado Inspeção Sanitária", 5},
        {"Faturamento", 107},
        {"Frete", 48},
        {"Crédito e Cobrança", 43},
        {"ICMS", 12},
        {"Devolução Nota de Saída", 16},
        {"Integração", 55},
        {kPageRegras, 9},
        {kPageSemUso, 16},
    };
    std::map<std::string_view, std::size_t> actual;
    for (const auto& c : parametrosOwnColumns()) ++actual[c.page];
    // A page missing from expected, or holding a different count, makes the two maps differ.
    EXPECT_EQ(actual, expected);
}

// Columns whose kind the pages depend on: a letter choice must be text, an hour a
// fraction, a long text a CLOB, a flag an integer.
TEST(ParametrosColumns, KindsOfSelectedColumns) {
    const std::map<std::string_view, db::DataType> expected = {
        {"TIPO_VALIDACAO_DATA_ENTREGA", db::DataType::String},
        {"TIPO_DIAS_MAXIMO_ENTREGA", db::DataType::String},
        {"ESPECIE_NOTA_FRETE", db::DataType::String},
        {"HORA_NOTIFICACAO_LEMBRETE_TIT", db::DataType::Float},
        {"HR_EXECUCAO_MAIOR_EXPOSICAO", db::DataType::Float},
        {"DADOS_ADICIONAIS_DANFE", db::DataType::Memo},
        {"UTILIZA_CONTROLE_CSN", db::DataType::Int8},
        {"DATA_INICIO_CONTROLE_FAT", db::DataType::DateTime},
        {"CODIGO_EMPRESA", db::DataType::Int64},
        {"PESO_MEDIO_PALLET", db::DataType::Float},
    };
    // Only the listed columns are checked. A listed name that is not among the own columns is
    // skipped without failing.
    for (const auto& c : parametrosOwnColumns()) {
        const auto it = expected.find(c.name);
        if (it != expected.end()) {
            EXPECT_EQ(db::mapDeclaredType(c.type), it->second) << c.name;
        }
    }
}

TEST(ParametrosColumns, CreatedTableHasOwnThenExtraColumnsInOrder) {
    test::SchemaDb db(false);
    const auto info = db.query("PRAGMA table_info(\"KORVA_VEN.PARAMETROS\")");
    const auto own = parametrosOwnColumns();
    const auto extra = parametrosExtraColumns();
    ASSERT_EQ(info.size(), own.size() + extra.size());
    ASSERT_EQ(info.size(), 516u);
    for (std::size_t i = 0; i < own.size(); ++i) {
        EXPECT_EQ(info[i][1], own[i].name);
        EXPECT_EQ(info[i][2], own[i].type);
    }
    // Of the extra columns, only the first one's name is compared.
    EXPECT_EQ(info[own.size()][1], extra.front().name);
    // 1 is CODIGO_EMPRESA's position within the primary key.
    EXPECT_EQ(info[0][5], "1");  // CODIGO_EMPRESA is the primary key
}

}  // namespace
}  // namespace korva::erp::schema
