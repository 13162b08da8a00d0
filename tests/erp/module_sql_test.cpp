// The statements the module sends, word for word, run unchanged against the demo database
// and give the answers the module relies on.

#include <gtest/gtest.h>

#include <algorithm>

#include "demo_fixture.h"

namespace korva::erp::testing {
namespace {

using db::Value;
using Rows = std::vector<std::vector<std::string>>;

// Runs a fixed table of SQL texts against the demo database and compares the rendered rows with
// expected text. A few further statements are checked through the prepared-statement interface.
// ModuleSql holds a name for the failure trace, the SQL, its named or numbered binds, the expected
// rows and whether row order matters. rendered turns each value into text, with NULL spelled out,
// so expected rows are plain strings, and the loop sorts both sides only for entries marked
// anyOrder. Every table entry runs on one ADMIN session opened with company 1, so answers that
// depend on the session, such as the user and company, follow that setup.
struct ModuleSql {
    const char* name;
    const char* sql;
    std::map<std::string, Value> binds;
    Rows expected;
    // Set for statements without ORDER BY, whose row order the database does not fix; both sides
    // are sorted before comparing.
    bool anyOrder = false;
};

// An empty expected list means the statement must return no rows, as with the extra CODIGO_EMPRESA
// > 3 condition or the unknown layout 99. Binds mix ints and doubles, so both kinds of number must
// match the stored keys.
const ModuleSql kStatements[] = {
    {"RetornaUsuario", "select user \"USER\" from dual", {}, {{"ADMIN"}}},
    {"RetornaConfig", "SELECT PLANO_CONTAS_UNIFICADO FROM KORVA.CONFIG_KORVA", {}, {{"1"}}},
    {"RetornaEmpresa", "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual", {}, {{"1"}}},
    {"RetornaSequencia",
     "SELECT korva_ven.seq_parametros_fornecedor_uf.NEXTVAL SEQUENCIAL FROM DUAL",
     {},
     {{"1000"}}},
    {"RetornaCampo",
     "SELECT RAZAO_SOCIAL FROM korva_fis.empresa WHERE CODIGO_EMPRESA = :1",
     {{"1", Value(3)}},
     {{"Korva Distribuidora de Alimentos S.A."}}},
    {"RetornaCampoComCondicao",
     "SELECT RAZAO_SOCIAL FROM korva_fis.empresa WHERE CODIGO_EMPRESA = :1\nAND (CODIGO_EMPRESA > "
     "3)",
     {{"1", Value(3)}},
     {}},
    {"CategoriaPedidoAtiva",
     " Select Ativa \n   from korva_ven.categoria_pedido \n  where sequencial_categoria_pedido = "
     ":sequencial_categoria_pedido",
     {{"sequencial_categoria_pedido", Value(5.0)}},
     {{"0"}}},
    {"EntidadeAtiva",
     " select ativa \n   from korva_ven.entidade \n  where id_entidade = :id_entidade ",
     {{"id_entidade", Value(1.0)}},
     {{"1"}}},
    {"LayoutExpAtivo",
     "SELECT ativo FROM korva_ven.layout_exp WHERE id_layout_exp = :id_layout_exp",
     {{"id_layout_exp", Value(7.0)}},
     {{"0"}}},
    {"LayoutExpInexistente",
     "SELECT ativo FROM korva_ven.layout_exp WHERE id_layout_exp = :id_layout_exp",
     {{"id_layout_exp", Value(99.0)}},
     {}},
    {"Direitos",
     "SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, NVL(korva.pkg_korva.get_NO_UPDATE,0) "
     "NO_UPDATE, NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL",
     {},
     {{"0", "0", "0"}}},
    {"EmpresasPermitidas",
     "SELECT X.CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS X",
     {},
     {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}},
     true},
    {"ListaEmpresas",
     "select /*PRG#4512*/ codigo_empresa, razao_social nome, "
     "'('||to_char(codigo_empresa,'09')||') '||razao_social razao_social from korva_fis.empresa "
     "where KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1 order by empresa.razao_social",
     {},
     {{"1", "Frigorífico Korva Ltda", "( 01) Frigorífico Korva Ltda"},
      {"2", "Frigorífico Korva Ltda - Filial Anápolis",
       "( 02) Frigorífico Korva Ltda - Filial Anápolis"},
      {"5", "Korva Agropecuária Ltda", "( 05) Korva Agropecuária Ltda"},
      {"3", "Korva Distribuidora de Alimentos S.A.", "( 03) Korva Distribuidora de Alimentos S.A."},
      {"4", "Korva Logística e Transportes Ltda", "( 04) Korva Logística e Transportes Ltda"}}},
    {"PermiteCamara",
     "SELECT P.PERMITE_ENDERECAR_CAMARA FROM KORVA_PCP.PARAMETRO_BALANCA P WHERE P.ESTACAO = "
     ":P_ESTACAO AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
     {{"p_estacao", Value("KORVA-EXP01")}, {"codigo_empresa", Value(1.0)}},
     {{"1"}}},
    {"NumeroTabelaDescentralizadaSemRepeticao",
     "SELECT /*PRG#4512*/ * FROM( SELECT tb.codigo_empresa, (tb.numero_tabela||' - "
     "'||tb.descricao) "
     "tabela, COUNT(tb.numero_tabela) over(PARTITION BY tb.numero_tabela) qtd_tabelas FROM "
     "korva_ven.tabela_preco tb WHERE tb.codigo_empresa = "
     "decode(:descentralizada,1,:codigo_empresa,tb.codigo_empresa) ) WHERE qtd_tabelas > 1",
     {{"descentralizada", Value(1)}, {"codigo_empresa", Value(1.0)}},
     {}},
    {"NumeroTabelaDescentralizadaRepetida",
     "SELECT /*PRG#4512*/ * FROM( SELECT tb.codigo_empresa, (tb.numero_tabela||' - "
     "'||tb.descricao) "
     "tabela, COUNT(tb.numero_tabela) over(PARTITION BY tb.numero_tabela) qtd_tabelas FROM "
     "korva_ven.tabela_preco tb WHERE tb.codigo_empresa = "
     "decode(:descentralizada,1,:codigo_empresa,tb.codigo_empresa) ) WHERE qtd_tabelas > 1",
     {{"descentralizada", Value(1)}, {"codigo_empresa", Value(5.0)}},
     {{"5", "500 - Tabela Produtor Rio Verde", "2"}, {"5", "500 - Tabela Revenda Rio Verde", "2"}},
     true},
    {"NumeroTabelaTodasEmpresas",
     "SELECT /*PRG#4512*/ * FROM( SELECT tb.codigo_empresa, (tb.numero_tabela||' - "
     "'||tb.descricao) "
     "tabela, COUNT(tb.numero_tabela) over(PARTITION BY tb.numero_tabela) qtd_tabelas FROM "
     "korva_ven.tabela_preco tb WHERE tb.codigo_empresa = "
     "decode(:descentralizada,1,:codigo_empresa,tb.codigo_empresa) ) WHERE qtd_tabelas > 1",
     {{"descentralizada", Value(0)}, {"codigo_empresa", Value(1.0)}},
     {{"1", "100 - Tabela Padrão Goiás", "2"},
      {"2", "100 - Tabela Padrão Anápolis", "2"},
      {"5", "500 - Tabela Produtor Rio Verde", "2"},
      {"5", "500 - Tabela Revenda Rio Verde", "2"}},
     true},
    {"VariaveisDadosAdicionais",
     "SELECT COUNT(*) N FROM (SELECT T.CAMPO \"Campo\", T.SIGNIFICADO \"Significado\" FROM "
     "TABLE(KORVA_NFE.PKG_NOTA_FISCAL.PPL_VARIAVEIS_DADOS_INFCPL) T)",
     {},
     {{"10"}}},
};

// Converts each cell with toText and writes NULL for null cells, so a NULL and the text 'NULL'
// render alike. Rows keep their order.
Rows rendered(const std::vector<std::vector<Value>>& rows) {
    Rows out;
    for (const auto& row : rows) {
        std::vector<std::string> cells;
        for (const auto& v : row) cells.push_back(v.isNull() ? "NULL" : v.toText());
        out.push_back(std::move(cells));
    }
    return out;
}

class ModuleSqlTest : public DemoDatabaseTest {};

TEST_F(ModuleSqlTest, RunUnchangedWithTheExpectedAnswers) {
    // connectAsSession sends the three after-connect statements of the session.
    auto connection = connectAsSession("ADMIN", 1);
    for (const auto& statement : kStatements) {
        SCOPED_TRACE(statement.name);
        Rows got;
        // A database error is recorded as a failure for this entry and the loop moves on, so one
        // failing statement does not hide the results of the rest.
        try {
            got = rendered(queryAll(*connection, statement.sql, statement.binds));
        } catch (const db::DatabaseError& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        Rows expected = statement.expected;
        if (statement.anyOrder) {
            std::sort(got.begin(), got.end());
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(got, expected);
    }
}

TEST_F(ModuleSqlTest, PermissaoUsuarioReadsTheSessionsEmployee) {
    auto connection = connectAsSession("VENDAS", 1);
    // Selects every column with SELECT * and finds USERNAME by name, so the test does not depend
    // on the column order of the employee table.
    auto statement =
        connection->prepare("SELECT * FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = USER");
    int username = -1;
    for (int i = 0; i < statement->columnCount(); ++i) {
        if (statement->column(i).name == "USERNAME") username = i;
    }
    ASSERT_GE(username, 0);
    ASSERT_TRUE(statement->step());
    EXPECT_EQ(statement->value(username), Value("VENDAS"));
    // USER resolves to the session's user, VENDAS, and exactly one employee row matches it.
    EXPECT_FALSE(statement->step());
}

TEST_F(ModuleSqlTest, ServerDateIsADate) {
    auto connection = connectAsSession("ADMIN", 1);
    auto statement = connection->prepare("SELECT SYSDATE \"Data\" FROM DUAL");
    ASSERT_TRUE(statement->step());
    // The quoted alias keeps its case, Data, instead of being folded to upper case.
    EXPECT_EQ(statement->column(0).name, "Data");
    const Value v = statement->value(0);
    ASSERT_TRUE(v.isDateTime());
    // The value must be a date-time whose serial lies within 1.0/24 of the test's own clock, which
    // allows for the time between the two reads.
    EXPECT_LT(std::abs(v.toDateTime().serial - db::DateTime::now().serial), 1.0 / 24);
}

TEST_F(ModuleSqlTest, SetEmpresaTakesAFractionalCompany) {
    auto connection = connectAsSession("ADMIN", 1);
    // The company is bound as 1.5 and Get_Empresa must return 1.5, so SET_EMPRESA keeps the value
    // without making it an integer.
    execute(*connection, "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;",
            {{"empresa", Value(1.5)}});
    EXPECT_EQ(queryAll(*connection, "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual")[0][0],
              Value(1.5));
}

}  // namespace
}  // namespace korva::erp::testing
