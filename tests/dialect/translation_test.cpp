/*
 * Checks translate, which turns one Oracle statement into a shared Translation whose kind says
 * whether it runs as SQLite SQL, a block of steps, a commit, a rollback or a role change. The
 * parameterised cases pin the exact SQLite text. Schema-qualified tables become one quoted name,
 * package routines become double-underscore functions, Oracle operators and built-ins become ora_
 * helpers, and every select column gets an upper-cased AS name. Later tests cover (+) outer joins,
 * bind names, blocks, refusals, and a cache that returns the same object for repeated text, except
 * for role statements.
 */
#include "db/dialect/translation.h"

#include <gtest/gtest.h>

#include "db/driver.h"

namespace korva::db::dialect {
namespace {

struct SqlCase {
    const char* oracle;
    const char* sqlite;
};

void PrintTo(const SqlCase& c, std::ostream* os) {
    *os << c.oracle;
}

class TranslatesTo : public ::testing::TestWithParam<SqlCase> {};

// ASSERT stops the case when the kind is not Sql, because only then is the sql field the text to
// compare.
TEST_P(TranslatesTo, ExpectedSqlite) {
    const auto t = translate(GetParam().oracle);
    ASSERT_EQ(t->kind, Translation::Kind::Sql);
    EXPECT_EQ(t->sql, GetParam().sqlite);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, TranslatesTo,
    ::testing::Values(
        SqlCase{"select razao_social from korva_fis.empresa",
                "SELECT razao_social AS \"RAZAO_SOCIAL\" FROM \"KORVA_FIS.EMPRESA\" EMPRESA"},
        SqlCase{"select e.x from Korva_Fis.Empresa e",
                "SELECT e.x AS \"X\" FROM \"KORVA_FIS.EMPRESA\" e"},
        SqlCase{"select 1 from dual", "SELECT 1 AS \"1\" FROM DUAL"},
        SqlCase{
            "select KORVA.PKG_KORVA.Get_Empresa from dual",
            "SELECT KORVA__PKG_KORVA__GET_EMPRESA() AS \"KORVA.PKG_KORVA.GET_EMPRESA\" FROM DUAL"},
        SqlCase{"select KORVA.CONVERTE_NUMERO_EM_HORAS(x) from dual",
                "SELECT KORVA__CONVERTE_NUMERO_EM_HORAS(x) AS "
                "\"KORVA.CONVERTE_NUMERO_EM_HORAS(X)\" FROM DUAL"},
        SqlCase{"select 1 from dual where KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(c) = 0",
                "SELECT 1 AS \"1\" FROM DUAL WHERE KORVA_FIS__PKG_CONTA_CONTABIL__POSSUI_FILHOS(c) "
                "= 0"},
        SqlCase{"select * from TABLE(KORVA_NFE.PKG_NOTA_FISCAL.PPL_VARIAVEIS_DADOS_INFCPL) T",
                "SELECT * FROM \"KORVA_NFE.PKG_NOTA_FISCAL.PPL_VARIAVEIS_DADOS_INFCPL\" T"},
        SqlCase{"select sysdate, user from dual",
                "SELECT ora_sysdate() AS \"SYSDATE\", ora_user() AS \"USER\" FROM DUAL"},
        SqlCase{"select korva_ven.sq_x.nextval, sq_y.NEXTVAL from dual",
                "SELECT ora_nextval('KORVA_VEN.SQ_X') AS \"KORVA_VEN.SQ_X.NEXTVAL\", "
                "ora_nextval('SQ_Y') AS \"NEXTVAL\" FROM DUAL"},
        SqlCase{"select a || b || c from t", "SELECT ora_concat(a, b, c) AS \"A||B||C\" FROM T"},
        // "||" shares the precedence of + and -, left to right.
        SqlCase{"select a || b + 1 from t",
                "SELECT ora_add(ora_concat(a, b), 1) AS \"A||B+1\" FROM T"},
        SqlCase{"select 1 + a * 2 || 'x' from t",
                "SELECT ora_concat(ora_add(1, ora_mul(a, 2)), 'x') AS \"1+A*2||'X'\" FROM T"},
        SqlCase{"select sysdate - 1, sysdate + 1, trunc(sysdate) from dual",
                "SELECT ora_date_add(ora_sysdate(), ora_neg(1)) AS \"SYSDATE-1\", "
                "ora_date_add(ora_sysdate(), 1) AS \"SYSDATE+1\", "
                "ora_trunc(ora_sysdate()) AS \"TRUNC(SYSDATE)\" FROM DUAL"},
        SqlCase{"select trunc(sysdate) + 1 + 0.25 from dual",
                "SELECT ora_date_add(ora_date_add(ora_trunc(ora_sysdate()), 1), 0.25) "
                "AS \"TRUNC(SYSDATE)+1+0.25\" FROM DUAL"},
        SqlCase{"select a - 1 from t", "SELECT ora_sub(a, 1) AS \"A-1\" FROM T"},
        SqlCase{
            "select decode(a, 1, 'x', 'y') from t",
            "SELECT CASE WHEN (a) IS (1) THEN 'x' ELSE 'y' END AS \"DECODE(A,1,'X','Y')\" FROM T"},
        SqlCase{"select nvl(a, '') from t where b = ''",
                "SELECT ifnull(a, NULL) AS \"NVL(A,'')\" FROM T WHERE b = NULL"},
        SqlCase{"select a from t where b = :Empresa and c = :1",
                "SELECT a AS \"A\" FROM T WHERE b = :EMPRESA AND c = :1"},
        SqlCase{"select a \"Descrição\" from t", "SELECT a AS \"Descrição\" FROM T"},
        // Result columns carry Oracle's names: unquoted ones in upper case.
        SqlCase{"select razao_social nome, x as \"y\", count(*) over (partition by k) qtd from t",
                "SELECT razao_social AS \"NOME\", x AS \"y\", count(*) OVER (partition by k) "
                "AS \"QTD\" FROM T"},
        SqlCase{"select distinct a from t", "SELECT DISTINCT a AS \"A\" FROM T"},
        SqlCase{"select a from t minus select a from u",
                "SELECT a AS \"A\" FROM T EXCEPT SELECT a AS \"A\" FROM U"},
        SqlCase{
            "update korva_ven.parametros set x = :x where codigo_empresa = :c;",
            "UPDATE \"KORVA_VEN.PARAMETROS\" AS PARAMETROS SET x = :X WHERE codigo_empresa = :C"},
        SqlCase{"insert into korva_ven.t (a, b) values (:a, sysdate)",
                "INSERT INTO \"KORVA_VEN.T\" AS T (a , b) VALUES (:A , ora_sysdate())"},
        SqlCase{"delete from korva_ven.t where a = 1",
                "DELETE FROM \"KORVA_VEN.T\" AS T WHERE a = 1"},
        SqlCase{"CREATE TABLE \"KORVA.X\" (A INTEGER)", "CREATE TABLE \"KORVA.X\" (A INTEGER)"}));

// Only conditions that carry (+) move into the ON of the LEFT JOIN. PN.ID_PN = 7 has no marker, so
// it stays in WHERE and still filters after the join.
TEST(OuterJoin, OnlyMarkedConditionsMoveIntoTheJoin) {
    const auto t = translate(
        "SELECT AT.ID FROM KORVA.AUTO_TEXTO AT, KORVA.PROCESSO_NOTIFICACAO PN "
        "WHERE AT.ID_PN = PN.ID_PN(+) AND PN.ID_PN = 7 AND PN.ATIVO(+) = 1 AND AT.K = 1");
    EXPECT_EQ(t->sql,
              "SELECT AT.ID AS \"ID\" FROM \"KORVA.AUTO_TEXTO\" AT LEFT JOIN "
              "\"KORVA.PROCESSO_NOTIFICACAO\" PN "
              "ON AT.ID_PN = PN.ID_PN AND PN.ATIVO = 1 WHERE PN.ID_PN = 7 AND AT.K = 1");
}

// FROM order does not decide join order: c joins onto b and b onto a, so the output starts from a,
// the table no marker names, and each joined table follows the table its condition refers to.
TEST(OuterJoin, JoinedTablesFollowWhatTheirConditionsName) {
    const auto t = translate(
        "select a.x from korva.c c, korva.b b, korva.a a "
        "where c.y(+) = b.y and b.x(+) = a.x");
    EXPECT_EQ(t->sql,
              "SELECT a.x AS \"X\" FROM \"KORVA.A\" a LEFT JOIN \"KORVA.B\" b ON b.x = a.x "
              "LEFT JOIN \"KORVA.C\" c ON c.y = b.y");
}

TEST(OuterJoin, BetweenKeepsItsAnd) {
    const auto t = translate("select 1 from a, b where a.x = b.x(+) and a.y between 1 and 2");
    EXPECT_EQ(t->sql,
              "SELECT 1 AS \"1\" FROM A LEFT JOIN B ON a.x = b.x WHERE a.y between 1 and 2");
}

// The marker sits inside the EXISTS subquery, so that subquery builds its own LEFT JOIN while the
// outer query keeps its single table.
TEST(OuterJoin, SubqueryHandlesItsOwnMarkers) {
    const auto t = translate(
        "select 1 from a where exists (select 1 from b, c where b.x = c.x(+) and b.y = a.y)");
    EXPECT_EQ(
        t->sql,
        "SELECT 1 AS \"1\" FROM A WHERE exists (SELECT 1 AS \"1\" FROM B LEFT JOIN C ON b.x = c.x "
        "WHERE b.y = a.y)");
}

// Bind names match regardless of case, so :b and :B count once. parameterNames lists each name
// once, spelled as first written and in order of first use, while the SQL text upper-cases every
// bind.
TEST(Binds, NamesAsFirstWrittenOnceEach) {
    const auto t = translate("select :b, :a, :B, :1 from dual where x = :a");
    EXPECT_EQ(t->parameterNames, (std::vector<std::string>{"b", "a", "1"}));
    EXPECT_EQ(
        t->sql,
        "SELECT :B AS \":B\", :A AS \":A\", :B AS \":B\", :1 AS \":1\" FROM DUAL WHERE x = :A");
    // A select yields rows and an update does not, whatever their binds.
    EXPECT_TRUE(t->returnsRows);
    EXPECT_FALSE(translate("update t set a = 1")->returnsRows);
}

// A block is not run as one SQL text: each call becomes a step holding the upper-cased dotted
// routine name and each argument translated on its own.
TEST(Block, SetEmpresa) {
    const auto t = translate("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;");
    ASSERT_EQ(t->kind, Translation::Kind::Block);
    ASSERT_EQ(t->steps.size(), 1u);
    EXPECT_EQ(t->steps[0].kind, BlockStep::Kind::Call);
    EXPECT_EQ(t->steps[0].routine, "KORVA.PKG_KORVA.SET_EMPRESA");
    EXPECT_EQ(t->steps[0].argumentSql, (std::vector<std::string>{":EMPRESA"}));
    EXPECT_EQ(t->parameterNames, (std::vector<std::string>{"empresa"}));
}

// A call without parentheses has no arguments, and the line holding only a slash after END; is
// accepted.
TEST(Block, CallWithoutParenthesesAndClosingSlash) {
    const auto t = translate("BEGIN KORVA.SET_NLS_PARAMETERS; END;\n/\n");
    ASSERT_EQ(t->steps.size(), 1u);
    EXPECT_EQ(t->steps[0].routine, "KORVA.SET_NLS_PARAMETERS");
    EXPECT_TRUE(t->steps[0].argumentSql.empty());
}

// Arguments go through the same expression rules as select columns, so SYSDATE-1 becomes a date
// addition of a negated 1. COMMIT inside the block is a step of its own.
TEST(Block, JobBodyWithDateArgumentsAndCommit) {
    const auto t = translate(
        "begin korva.pkg_korva.Set_Empresa(5); "
        "KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE(0, SYSDATE-1, SYSDATE-1); "
        "COMMIT; end;");
    ASSERT_EQ(t->steps.size(), 3u);
    EXPECT_EQ(t->steps[0].routine, "KORVA.PKG_KORVA.SET_EMPRESA");
    EXPECT_EQ(t->steps[1].argumentSql,
              (std::vector<std::string>{"0", "ora_date_add(ora_sysdate(), ora_neg(1))",
                                        "ora_date_add(ora_sysdate(), ora_neg(1))"}));
    EXPECT_EQ(t->steps[2].kind, BlockStep::Kind::Commit);
}

// A DML statement inside a block becomes an Sql step with its own translated text. Its binds still
// count toward the block's parameterNames.
TEST(Block, DmlAndCommitSteps) {
    const auto t = translate(
        "begin\nUPDATE KORVA_VEN.PARAMETROS SET DADOS_ADICIONAIS_DANFE = :DADOS_ADICIONAIS_DANFE "
        "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA;\ncommit;\nend;");
    ASSERT_EQ(t->steps.size(), 2u);
    EXPECT_EQ(t->steps[0].kind, BlockStep::Kind::Sql);
    EXPECT_EQ(t->steps[0].sql,
              "UPDATE \"KORVA_VEN.PARAMETROS\" AS PARAMETROS SET DADOS_ADICIONAIS_DANFE = "
              ":DADOS_ADICIONAIS_DANFE WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    EXPECT_EQ(t->steps[1].kind, BlockStep::Kind::Commit);
    EXPECT_EQ(t->parameterNames,
              (std::vector<std::string>{"DADOS_ADICIONAIS_DANFE", "CODIGO_EMPRESA"}));
}

TEST(Block, RollbackStep) {
    const auto t = translate("BEGIN KORVA.X.Y(1); ROLLBACK; END;");
    EXPECT_EQ(t->steps.at(1).kind, BlockStep::Kind::Rollback);
}

// A bare COMMIT or ROLLBACK, in any case and with or without a semicolon, is a command kind rather
// than SQL.
TEST(Commands, CommitAndRollback) {
    EXPECT_EQ(translate("COMMIT")->kind, Translation::Kind::Commit);
    EXPECT_EQ(translate("commit;")->kind, Translation::Kind::Commit);
    EXPECT_EQ(translate("Rollback")->kind, Translation::Kind::Rollback);
}

// The role name is upper-cased like an unquoted identifier, but the password is kept exactly as
// written, quote included.
TEST(SetRole, RoleUpperCasedPasswordAsWritten) {
    const auto t = translate("SET ROLE korva_role IDENTIFIED BY S3cr'Et!");
    ASSERT_EQ(t->kind, Translation::Kind::SetRole);
    EXPECT_EQ(t->role, "KORVA_ROLE");
    EXPECT_EQ(t->rolePassword, "S3cr'Et!");
}

// Extra text after the password must fail, and the error message must not echo the password back.
TEST(SetRole, MalformedFailsWithoutShowingThePassword) {
    try {
        translate("SET ROLE korva_role IDENTIFIED BY Segredo123 sobra");
        FAIL() << "expected DatabaseError";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(std::string(e.what()).find("Segredo123"), std::string::npos);
    }
}

// Each text uses a construct translate refuses: empty text, a non-statement, a marker under OR, a
// marker outside a condition, or a hierarchical query. The others are a declaration or assignment
// in a block, DECODE with too few arguments, a database link, or more than one statement.
TEST(Errors, UntranslatableTextsFail) {
    for (const char* sql :
         {"", "foo bar", "select a from t where a = b(+) or c = 1", "select (+) from dual",
          "select a from t start with a = 1 connect by prior a = b",
          "DECLARE x NUMBER; BEGIN NULL; END;", "BEGIN x := 1; END;", "select decode(a, 1) from t",
          "select a from t@link", "select 1; select 2"}) {
        EXPECT_THROW(translate(sql), DatabaseError) << sql;
    }
}

// The error for a misplaced marker quotes (+), so its reader can find the spot in the statement.
TEST(Errors, MessageNamesTheSpot) {
    try {
        translate("select a from t where a = b(+) or c = 1");
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("(+)"), std::string::npos) << e.what();
    }
}

// Equal texts return the very same Translation object, so translations are reused by text, while a
// different text yields another object.
TEST(Cache, SameTextSameObject) {
    const auto a = translate("select 1 from dual where 2 = 2");
    const auto b = translate("select 1 from dual where 2 = 2");
    EXPECT_EQ(a.get(), b.get());
    EXPECT_NE(a.get(), translate("select 1 from dual where 3 = 3").get());
}

// A role statement carries a password and gets a new object on every call instead of a shared one.
TEST(Cache, RoleStatementsAreNotKept) {
    const char* sql = "SET ROLE korva_role IDENTIFIED BY SEGREDO123";
    EXPECT_NE(translate(sql).get(), translate(sql).get());
}

// sqliteObjectName only upper-cases and keeps the dots, while sqliteRoutineName also turns each
// dot into two underscores.
TEST(Names, SqliteNames) {
    EXPECT_EQ(sqliteObjectName("korva_ven.parametros"), "KORVA_VEN.PARAMETROS");
    EXPECT_EQ(sqliteRoutineName("KORVA.PKG_KORVA.Get_Empresa"), "KORVA__PKG_KORVA__GET_EMPRESA");
    EXPECT_EQ(erpSchemas().size(), 10u);
}

}  // namespace
}  // namespace korva::db::dialect
