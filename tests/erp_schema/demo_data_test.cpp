/*
 * Checks the demo contents that other tests rely on, all read from one SchemaDb built with true.
 * Each Fact runs one SQL statement and compares its single scalar answer as text. Each Reference
 * joins company 1's row in KORVA_VEN.PARAMETROS to a lookup table and expects exactly one match.
 * Every case only runs SELECTs, so the cases can share the database and their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include "erp/schema/schema.h"
#include "schema_db.h"

namespace korva::erp::schema {
namespace {

class DemoDataTest : public testing::Test {
  protected:
    // The function-local static is built on the first call and kept for the rest of the run. Every
    // DemoFactTest and DemoReferenceTest case therefore reads this same instance instead of
    // building its own.
    static test::SchemaDb& db() {
        static test::SchemaDb instance(true);
        return instance;
    }
};

// Facts other areas' tests build on; each query must answer the expected text.
struct Fact {
    // This also becomes the test name through the lambda given to INSTANTIATE_TEST_SUITE_P. gtest
    // accepts only letters, digits and underscores in test names, and the names must be unique.
    const char* name;
    const char* sql;
    // Compared as text with the string from scalar(), so counts are written as decimal text such
    // as "2", and lists as comma-joined text.
    const char* expected;
};

// Without this overload gtest would print the raw bytes of the struct in failure messages; this
// prints only the fact's name.
void PrintTo(const Fact& c, std::ostream* os) {
    *os << c.name;
}

class DemoFactTest : public DemoDataTest, public testing::WithParamInterface<Fact> {};

TEST_P(DemoFactTest, Holds) {
    // scalar() gives the first value of the first row, so each query must reduce its answer to a
    // single value.
    EXPECT_EQ(db().scalar(GetParam().sql), GetParam().expected);
}

// Table names such as "KORVA_FIS.EMPRESA" are quoted as one identifier, so the dot is part of the
// table name and does not separate a schema from a table. group_concat over the ordered subquery
// turns companies 1 to 5 into "1,2,3,4,5". LeafAccountsOfCompany1 counts the accounts of company 1
// that no other account names in CODIGO_CONTA_PAI.
INSTANTIATE_TEST_SUITE_P(
    Demo, DemoFactTest,
    testing::Values(
        Fact{"FixedCompanies",
             "SELECT group_concat(CODIGO_EMPRESA) FROM (SELECT CODIGO_EMPRESA FROM "
             "\"KORVA_FIS.EMPRESA\" ORDER BY 1)",
             "1,2,3,4,5"},
        Fact{"HeadOfficeName",
             "SELECT RAZAO_SOCIAL FROM \"KORVA_FIS.EMPRESA\" WHERE CODIGO_EMPRESA = 1",
             "Frigorífico Korva Ltda"},
        Fact{"BranchOfHeadOffice",
             "SELECT CODIGO_EMPRESA_FILIAL FROM \"KORVA_FIS.FILIAL\" WHERE CODIGO_EMPRESA = 1",
             "2"},
        Fact{"ParametersOfCompanies123",
             "SELECT group_concat(CODIGO_EMPRESA) FROM (SELECT CODIGO_EMPRESA FROM "
             "\"KORVA_VEN.PARAMETROS\" ORDER BY 1)",
             "1,2,3"},
        Fact{"NullDeliveryDateRule",
             "SELECT count(*) FROM \"KORVA_VEN.PARAMETROS\" WHERE TIPO_VALIDACAO_DATA_ENTREGA IS "
             "NULL",
             "1"},
        Fact{"InactiveCarrierEntity",
             "SELECT count(*) FROM \"KORVA_VEN.TRANSPORTADORA\" T JOIN \"KORVA_VEN.ENTIDADE\" E "
             "ON E.ID_ENTIDADE = T.ID_ENTIDADE WHERE E.ATIVA = 0",
             "2"},
        Fact{"PriceNumberSharedAcrossCompanies",
             "SELECT count(DISTINCT CODIGO_EMPRESA) FROM \"KORVA_VEN.TABELA_PRECO\" WHERE "
             "NUMERO_TABELA = 100",
             "2"},
        Fact{"PriceNumberTwiceInOneCompany",
             "SELECT count(*) FROM \"KORVA_VEN.TABELA_PRECO\" WHERE CODIGO_EMPRESA = 5 AND "
             "NUMERO_TABELA = 500",
             "2"},
        Fact{"LeafAccountsOfCompany1",
             "SELECT count(*) FROM \"KORVA_FIS.CONTA_CONTABIL\" C WHERE CODIGO_EMPRESA = 1 AND "
             "NOT EXISTS (SELECT 1 FROM \"KORVA_FIS.CONTA_CONTABIL\" F WHERE "
             "F.CODIGO_CONTA_PAI = C.CODIGO_CONTA_CONTABIL)",
             "6"},
        Fact{"ParentAccountsOfCompany2",
             "SELECT count(DISTINCT CODIGO_CONTA_PAI) FROM \"KORVA_FIS.CONTA_CONTABIL\" WHERE "
             "CODIGO_EMPRESA = 2",
             "2"},
        Fact{"AccountWithCostCentres",
             "SELECT count(*) FROM \"KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO\" WHERE "
             "CODIGO_CONTA_CONTABIL = 4",
             "2"},
        Fact{"AutoTextProcesses",
             "SELECT group_concat(ID_PROCESSO_NOTIFICACAO) FROM (SELECT DISTINCT "
             "ID_PROCESSO_NOTIFICACAO FROM \"KORVA.AUTO_TEXTO\" WHERE ID_PROCESSO_NOTIFICACAO IN "
             "(1, 5, 7) ORDER BY 1)",
             "1,5,7"},
        Fact{"ActiveAndInactiveLayouts",
             "SELECT count(DISTINCT ATIVO) FROM \"KORVA_VEN.LAYOUT_EXP\"", "2"},
        Fact{"ActiveAndInactiveShipmentCategories",
             "SELECT count(DISTINCT ATIVA) FROM \"KORVA_VEN.CATEGORIA_PEDIDO\" WHERE OPERACAO = "
             "'R'",
             "2"},
        Fact{"EmployeesOfDemoUsers",
             "SELECT count(*) FROM \"KORVA_RH.FUNCIONARIO\" WHERE USERNAME IN ('ADMIN', "
             "'VENDAS', 'CONSULTA', 'FATURAMENTO')",
             "4"},
        Fact{"CustomersWithCpfAndCnpj",
             "SELECT count(DISTINCT TIPO_ENTIDADE) FROM \"KORVA_VEN.ENTIDADE\"", "2"}),
    [](const testing::TestParamInfo<Fact>& info) { return info.param.name; });

// Every coded column of the head office's parameters finds its row, so the main query's
// descriptions are all filled for company 1.
struct Reference {
    // A column of KORVA_VEN.PARAMETROS that holds a code; table and key name the row that code
    // should point to.
    const char* column;
    const char* table;
    const char* key;
};

// Prints a case as, for example, "EMPENHO_ICMS -> KORVA_GER.EMPENHO.CODIGO_EMPENHO".
void PrintTo(const Reference& c, std::ostream* os) {
    *os << c.column << " -> " << c.table << "." << c.key;
}

class DemoReferenceTest : public DemoDataTest, public testing::WithParamInterface<Reference> {};

TEST_P(DemoReferenceTest, HeadOfficeCodeFindsItsRow) {
    const auto& r = GetParam();
    // Builds, for example: SELECT count(*) FROM "KORVA_VEN.PARAMETROS" P JOIN
    // "KORVA_MAT.ALMOXARIFADO" X ON X.CODIGO_ALMOXARIFADO = P.ALMOXARIFADO_PADRAO WHERE
    // P.CODIGO_EMPRESA = 1. The answer "1" needs the code to be set and to match exactly one row.
    // A null or dangling code gives "0", and a repeated key gives more than one.
    EXPECT_EQ(db().scalar(std::string("SELECT count(*) FROM \"KORVA_VEN.PARAMETROS\" P JOIN \"") +
                          r.table + "\" X ON X." + r.key + " = P." + r.column +
                          " WHERE P.CODIGO_EMPRESA = 1"),
              "1")
        << r.column;
}

// Most cases join on the lookup table's own code column, but MULTICTE_CONTA_CONTABIL joins on
// CONTA instead of CODIGO_CONTA_CONTABIL. Each case is named after its column, so a column can
// appear only once in this list.
INSTANTIATE_TEST_SUITE_P(
    HeadOffice, DemoReferenceTest,
    testing::Values(
        Reference{"SEQUENCIAL_TRANSPORTADORA", "KORVA_VEN.TRANSPORTADORA",
                  "SEQUENCIAL_TRANSPORTADORA"},
        Reference{"ALMOXARIFADO_PADRAO", "KORVA_MAT.ALMOXARIFADO", "CODIGO_ALMOXARIFADO"},
        Reference{"CATEGORIA_TRANSFERENCIA", "KORVA_VEN.CATEGORIA_PEDIDO",
                  "SEQUENCIAL_CATEGORIA_PEDIDO"},
        Reference{"TABELA_PRECO_ESTOQUE", "KORVA_VEN.TABELA_PRECO", "SEQUENCIAL_TABELA_PRECO"},
        Reference{"EMPENHO_ICMS", "KORVA_GER.EMPENHO", "CODIGO_EMPENHO"},
        Reference{"OBJETO_CUSTO_ICMS", "KORVA_GER.OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO"},
        Reference{"CONTA_CONTABIL_ICMSST_ANT", "KORVA_FIS.CONTA_CONTABIL", "CODIGO_CONTA_CONTABIL"},
        Reference{"MULTICTE_CONTA_CONTABIL", "KORVA_FIS.CONTA_CONTABIL", "CONTA"},
        Reference{"ID_AUTO_TEXTO", "KORVA.AUTO_TEXTO", "ID_AUTO_TEXTO"},
        Reference{"ID_LAYOUT_ETQ_CAMINHAO", "KORVA_VEN.LAYOUT_EXP", "ID_LAYOUT_EXP"},
        Reference{"CFOP_FRETE_DE", "KORVA_MAT.NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO"},
        Reference{"ESPECIE_TITULO_ICMS", "KORVA_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO"},
        Reference{"SITUACAO_CLIENTE_AUTO_BLOQUEIO", "KORVA_FIN.SITUACAO_CLIENTE",
                  "SEQUENCIAL_SITUACAO_CLIENTE"},
        Reference{"ID_DESTINO_RECEPCAO", "KORVA_VEN.DESTINO_RECEPCAO_PRODUTO",
                  "ID_DESTINO_RECEPCAO_PRODUTO"},
        Reference{"TIPO_CARGA", "KORVA_FIS.TIPO_CARGA", "CODIGO_TIPO_CARGA"},
        Reference{"CODIGO_REPRESENTANTE", "KORVA_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE"}),
    [](const testing::TestParamInfo<Reference>& info) { return info.param.column; });

}  // namespace
}  // namespace korva::erp::schema
