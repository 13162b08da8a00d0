/*
 * Runs Oracle-dialect queries through SqliteFixture, which translates each one and executes it on
 * an in-memory SQLite, then checks the rows rendered as "a|b;c|d" or the column names. The
 * parameterized suite pairs each query with its expected text. The plain tests cover named binds,
 * quoted aliases, quoted names and queries that must raise DatabaseError. Every test builds its
 * own fixture, so the data and the sequence counter start fresh each time.
 */
#include <gtest/gtest.h>

#include "db/driver.h"
#include "sqlite_fixture.h"

namespace korva::db::dialect {
namespace {

using testing::SqliteFixture;

struct RunCase {
    const char* oracle;
    const char* rows;  // "a|b;c|d", null as <null>
};

// Makes gtest show a failing case by its Oracle text instead of by raw bytes.
void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.oracle;
}

// Each test instance gets a new fixture, which is why the nextval case expects 1.
class RunsOnSqlite : public ::testing::TestWithParam<RunCase> {
  protected:
    SqliteFixture db;
};

// A DatabaseError thrown by query fails the case instead of being compared.
TEST_P(RunsOnSqlite, GivesOracleResult) {
    EXPECT_EQ(db.query(GetParam().oracle), GetParam().rows);
}

// The expectations follow the fixture's data. LIKE is case-sensitive, so 'a%' matches none of
// Beta, Alfa and Gama, while '%_a' matches all three. The permission function hides company 3,
// leaving Alfa then Beta. Company 1 has auto text 1 ('um'), company 2 has text 3 ('três') and
// company 3 has none (<null>). Price table 10 occurs twice, so only its two rows pass qtd_tabelas
// > 1. 01/03/2024 minus one day is the leap day 29/02/2024. trunc(12.78, 1) shows "12.7" because
// SQLite renders that real itself.
INSTANTIATE_TEST_SUITE_P(
    OracleSemantics, RunsOnSqlite,
    ::testing::Values(
        RunCase{"select 'a'||NULL from dual", "a"},
        RunCase{"select NULL||NULL from dual", "<null>"},
        RunCase{"select 'n' || 12.5 || '/' || 3 from dual", "n12,5/3"},
        RunCase{"select DECODE(NULL,NULL,1,0) from dual", "1"},
        RunCase{"select DECODE(2,1,'x') from dual", "<null>"},
        RunCase{"select DECODE(2,1,'x',2,'y','z') from dual", "y"},
        RunCase{"select NVL2(NULL,'a','b'), NVL2(1,'a','b') from dual", "b|a"},
        RunCase{"select nvl('', 'vazio') from dual", "vazio"},
        RunCase{"select UPPER('ação'), LOWER('ÁGUA É ÇÃO') from dual", "AÇÃO|água é ção"},
        RunCase{"select count(*) from korva_fis.empresa where razao_social like 'a%'", "0"},
        RunCase{"select count(*) from korva_fis.empresa where razao_social like 'A%'", "1"},
        RunCase{"select count(*) from korva_fis.empresa where razao_social like '%_a'", "3"},
        RunCase{"select 1 from dual where TRIM('  ') IS NULL", "1"},
        RunCase{"select TRIM('  x  ') || '|' from dual", "x|"},
        RunCase{"select TO_CHAR(5,'09'), TO_CHAR(-5,'09'), TO_CHAR(5) from dual", " 05|-05|5"},
        RunCase{"select TO_CHAR(12.5), TO_CHAR(0.5), TO_CHAR(1234.5, 'FM9G990D00') from dual",
                "12,5|,5|1.234,50"},
        RunCase{"select TO_NUMBER('12,5') * 2, TO_NUMBER('7') + 1 from dual", "25|8"},
        RunCase{"select SUBSTR('abcdef', -3, 2), SUBSTR('abc', 0, 1), SUBSTR('ação', 2) from dual",
                "de|a|ção"},
        RunCase{"select 1 from dual where SUBSTR('abc', 5) is null", "1"},
        RunCase{
            "select '('||to_char(codigo_empresa,'09')||') '||razao_social from korva_fis.empresa "
            "where codigo_empresa = 1",
            "( 01) Beta"},
        RunCase{"select /*PRG#4512*/ codigo_empresa, razao_social nome, "
                "'('||to_char(codigo_empresa,'09')||') '||razao_social razao_social "
                "from korva_fis.empresa where KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1 "
                "order by empresa.razao_social",
                "2|Alfa|( 02) Alfa;1|Beta|( 01) Beta"},
        RunCase{"select user \"USER\" from dual", "KORVA_USER"},
        RunCase{"SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT FROM DUAL", "0"},
        RunCase{"select korva_ven.sq_teste.nextval from dual", "1"},
        // Old-style outer join: a filter on the outer table drops the unmatched rows.
        RunCase{"SELECT AT.ID_AUTO_TEXTO FROM KORVA.AUTO_TEXTO AT, KORVA.PROCESSO_NOTIFICACAO PN "
                "WHERE AT.ID_PROCESSO_NOTIFICACAO = PN.ID_PROCESSO_NOTIFICACAO(+) "
                "AND PN.ID_PROCESSO_NOTIFICACAO = 7",
                "1"},
        RunCase{"SELECT AT.ID_AUTO_TEXTO, PN.DESCRICAO FROM KORVA.AUTO_TEXTO AT, "
                "KORVA.PROCESSO_NOTIFICACAO PN "
                "WHERE AT.ID_PROCESSO_NOTIFICACAO = PN.ID_PROCESSO_NOTIFICACAO(+) "
                "AND PN.ID_PROCESSO_NOTIFICACAO(+) = 7 ORDER BY AT.ID_AUTO_TEXTO",
                "1|Logística;2|<null>;3|<null>"},
        RunCase{
            "select e.codigo_empresa, at.nome from korva.auto_texto at, korva_ven.parametros p, "
            "korva_fis.empresa e where e.codigo_empresa = p.codigo_empresa(+) "
            "and p.id_auto_texto = at.id_auto_texto(+) order by e.codigo_empresa",
            "1|um;2|três;3|<null>"},
        RunCase{"SELECT /*PRG#4512*/ * FROM( SELECT tb.codigo_empresa, "
                "(tb.numero_tabela||' - '||tb.descricao) tabela, COUNT(tb.numero_tabela) "
                "over(PARTITION BY tb.numero_tabela) qtd_tabelas FROM korva_ven.tabela_preco tb "
                "WHERE tb.codigo_empresa = decode(0,1,2,tb.codigo_empresa) ) WHERE qtd_tabelas > 1 "
                "ORDER BY codigo_empresa",
                "1|10 - Varejo|2;2|10 - Atacado|2"},
        RunCase{"select e.codigo_empresa from korva_fis.empresa e where exists (select 1 from "
                "korva_ven.parametros p where p.codigo_empresa = e.codigo_empresa) "
                "and not exists (select 1 from korva_ven.parametros p where p.codigo_empresa = "
                "e.codigo_empresa and p.id_auto_texto = 3)",
                "1"},
        RunCase{
            "select nome from korva.auto_texto where id_auto_texto = 1 union "
            "select descricao from korva.processo_notificacao where id_processo_notificacao = 5 "
            "order by 1",
            "Comercial;um"},
        RunCase{"select to_char(to_date('01/03/2024','DD/MM/YYYY') - 1, 'DD/MM/YYYY') from dual",
                "29/02/2024"},
        RunCase{"select to_char(trunc(to_date('05/01/2024 13:45:10','DD/MM/YYYY HH24:MI:SS')) + 1 "
                "+ 0.5, 'DD/MM/YYYY HH24:MI') from dual",
                "06/01/2024 12:00"},
        RunCase{"select to_char(data, 'DD/MM/YYYY HH24:MI') from korva_ven.parametros "
                "where codigo_empresa = 1",
                "01/03/2024 10:30"},
        RunCase{"select 1 from dual where sysdate - 1 < sysdate and trunc(sysdate) <= sysdate",
                "1"},
        RunCase{"select trunc(sysdate) - trunc(sysdate - 1), trunc(12.78, 1) from dual", "1|12.7"},
        RunCase{"select \"RAZAO_SOCIAL\" from korva_fis.empresa where codigo_empresa = 1",
                "Beta"}));

// Binds are given without the colon and bound as text. The SQL writes :codigo in lower case while
// the lookup uses ":CODIGO", so the case passes only when translation produces that spelling. The
// text '2' still matches the integer column because SQLite applies the column's numeric affinity
// to the value it is compared with.
TEST(RunsOnSqliteBinds, BindsAreUpperCasedParameters) {
    SqliteFixture db;
    EXPECT_EQ(db.query("select razao_social from korva_fis.empresa where codigo_empresa = :codigo",
                       {{"CODIGO", "2"}}),
              "Alfa");
    EXPECT_EQ(db.query("select 'CODIGO_EMPRESA: '||:EMPRESA from dual", {{"EMPRESA", "4"}}),
              "CODIGO_EMPRESA: 4");
}

// columns() only prepares the query; the quoted aliases must come back with their case and accents
// intact.
TEST(RunsOnSqliteNames, QuotedAliasKeepsItsSpelling) {
    SqliteFixture db;
    EXPECT_EQ(db.columns("select razao_social \"Descrição\", user \"USER\" from korva_fis.empresa"),
              (std::vector<std::string>{"Descrição", "USER"}));
}

// The fixture turns off SQLite's double-quoted-string fallback, so an unknown quoted name is an
// error rather than the text NAO_EXISTE.
TEST(RunsOnSqliteNames, DoubleQuotedNameIsNeverAString) {
    SqliteFixture db;
    EXPECT_THROW(db.query("select \"NAO_EXISTE\" from dual"), DatabaseError);
}

// An unknown sequence name, non-numeric text and an impossible date must each fail. query raises
// DatabaseError whether SQLite reports the problem at prepare or while stepping.
TEST(RunsOnSqliteErrors, UnknownSequenceAndBadNumbersFail) {
    SqliteFixture db;
    EXPECT_THROW(db.query("select korva_ven.sq_outra.nextval from dual"), DatabaseError);
    EXPECT_THROW(db.query("select to_number('abc') from dual"), DatabaseError);
    EXPECT_THROW(db.query("select to_date('31/02/2024', 'DD/MM/YYYY') from dual"), DatabaseError);
}

}  // namespace
}  // namespace korva::db::dialect
