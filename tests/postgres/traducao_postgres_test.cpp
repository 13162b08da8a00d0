// The Oracle-dialect texts as PostgreSQL receives them, and the server's address.
#include <gtest/gtest.h>

#include "db/driver.h"
#include "db/postgres/postgres_address.h"
#include "db/postgres/postgres_translation.h"
#include "erp/postgres/postgres_schema.h"

namespace korva::db::postgres {
namespace {

TEST(TraducaoPostgres, TextosDoOracleComoOPostgresOsRecebe) {
    struct Caso {
        const char* oracle;
        const char* postgres;
        std::vector<std::string> binds;
    };
    const Caso casos[] = {
        {"SELECT 1 FROM DUAL", "SELECT 1 AS \"1\"", {}},
        {"select nome from korva_fis.empresa where codigo = :Empresa and filial = :empresa",
         "select nome from korva_fis.empresa where codigo = $1 and filial = $1",
         {"EMPRESA"}},
        {"SELECT korva.seq_job.NEXTVAL FROM dual", "SELECT nextval('korva.seq_job')", {}},
        {"SELECT NVL(a, 0), SYSDATE FROM t",
         "SELECT COALESCE(a, 0) AS \"NVL(A,0)\", LOCALTIMESTAMP(0) AS \"SYSDATE\" FROM t",
         {}},
        {"SELECT DECODE(a, 1, 'S', 'N') FROM t",
         "SELECT CASE WHEN(a) IS NOT DISTINCT FROM(1) THEN('S') ELSE('N') END AS "
         "\"DECODE(A,1,'S','N')\" FROM t",
         {}},
        {"SELECT TO_NUMBER(a), TO_CHAR(b) FROM t",
         "SELECT pg_temp.ora_numero(a) AS \"TO_NUMBER(A)\", pg_temp.ora_texto(b) AS "
         "\"TO_CHAR(B)\" FROM t",
         {}},
        {"SELECT * FROM (SELECT a FROM t) ORDER BY 1",
         "SELECT * FROM(SELECT a FROM t) korva_consulta_1 ORDER BY 1",
         {}},
        {"SELECT * FROM (SELECT a FROM t) x", "SELECT * FROM(SELECT a FROM t) x", {}},
        {"UPDATE t SET x = '' WHERE y = 'it''s'",
         "UPDATE t SET x = pg_temp.ora_para((NULL::t).x, NULL) WHERE y = 'it''s'",
         {}},
        {"INSERT INTO k.t (a, b) VALUES (:a, SYSDATE)",
         "INSERT INTO k.t(a, b) VALUES(pg_temp.ora_para((NULL::k.t).a, $1), "
         "pg_temp.ora_para((NULL::k.t).b, LOCALTIMESTAMP(0)))",
         {"A"}},
        {"LOCK TABLE korva_ven.parametros IN EXCLUSIVE MODE",
         "LOCK TABLE korva_ven.parametros IN EXCLUSIVE MODE",
         {}},
        {"SELECT \"Nome\" FROM t -- comentário\n", "SELECT \"Nome\" FROM t", {}},
        // Oracle's concatenation (null as '', numbers and dates in the session's forms), its
        // exact division, its names for unaliased expressions.
        {"SELECT a || ' - ' || b.c x, COUNT(*) FROM t b",
         "SELECT NULLIF(concat(pg_temp.ora_texto(a), pg_temp.ora_texto(' - '), "
         "pg_temp.ora_texto(b.c)),'') x, COUNT(*) AS \"COUNT(*)\" FROM t b",
         {}},
        {"SELECT CASE WHEN a = 1 THEN 'x' END || :s FROM t",
         "SELECT NULLIF(concat(pg_temp.ora_texto(CASE WHEN a = 1 THEN 'x' END), "
         "pg_temp.ora_texto($1)),'') AS \"CASEWHENA=1THEN'X'END||:S\" FROM t",
         {"S"}},
        {"SELECT a FROM t WHERE a / 2 > 1", "SELECT a FROM t WHERE a / 2::numeric > 1", {}},
        {"SELECT T.CAMPO FROM TABLE(KORVA_NFE.PKG_NOTA_FISCAL.PPL_VARIAVEIS_DADOS_INFCPL) T",
         "SELECT T.CAMPO FROM korva_nfe.pkg_nota_fiscal__ppl_variaveis_dados_infcpl() T", {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.oracle);
        const auto t = translateForPostgres(caso.oracle);
        ASSERT_EQ(t->kind, PgTranslation::Kind::Sql);
        EXPECT_EQ(t->statement.sql, caso.postgres);
        EXPECT_EQ(t->statement.binds, caso.binds);
    }
}

TEST(TraducaoPostgres, BlocoViraPassosEChamadas) {
    const auto t = translateForPostgres(
        "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); KORVA.SET_NLS_PARAMETERS; COMMIT; END;");
    ASSERT_EQ(t->kind, PgTranslation::Kind::Block);
    ASSERT_EQ(t->steps.size(), 3u);
    EXPECT_EQ(t->steps[0].sql, "SELECT korva.pkg_korva__set_empresa($1)");
    EXPECT_EQ(t->steps[0].binds, std::vector<std::string>{"EMPRESA"});
    EXPECT_EQ(t->steps[1].sql, "SELECT korva.set_nls_parameters()");
    EXPECT_EQ(t->steps[2].kind, PgStep::Kind::Commit);
    EXPECT_EQ(t->parameterNames, std::vector<std::string>{"empresa"});
}

TEST(TraducaoPostgres, SetRoleGuardaASenhaForaDoTexto) {
    const auto t = translateForPostgres("SET ROLE KORVA_USER IDENTIFIED BY ABC123");
    EXPECT_EQ(t->kind, PgTranslation::Kind::SetRole);
    EXPECT_EQ(t->role, "KORVA_USER");
    EXPECT_EQ(t->rolePassword, "ABC123");
}

TEST(TraducaoPostgres, JuncaoExternaDoOracleViraLeftJoin) {
    struct Caso {
        const char* oracle;
        const char* postgres;
    };
    const Caso casos[] = {
        {"SELECT a.x, b.y FROM t a, u b WHERE a.id = b.id(+) AND a.k = :k ORDER BY 1",
         "SELECT a.x, b.y FROM t a LEFT JOIN u b ON(a.id = b.id) WHERE(a.k = $1) ORDER BY 1"},
        {"SELECT 1 FROM t a, u b, v c WHERE b.id(+) = a.id AND b.tipo(+) = 'X' AND c.id = a.id "
         "AND a.d BETWEEN 1 AND 2",
         "SELECT 1 AS \"1\" FROM t a CROSS JOIN v c LEFT JOIN u b ON(b.id = a.id) AND(b.tipo = "
         "'X') "
         "WHERE(c.id = a.id) AND(a.d BETWEEN 1 AND 2)"},
        {"SELECT (SELECT MAX(b.v) FROM u b, w c WHERE c.id(+) = b.id) FROM DUAL",
         "SELECT(SELECT MAX(b.v) AS \"MAX(B.V)\" FROM u b LEFT JOIN w c ON(c.id = b.id)) AS "
         "\"(SELECTMAX(B.V)FROMUB,WCWHEREC.ID(+)=B.ID)\""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.oracle);
        EXPECT_EQ(translateForPostgres(caso.oracle)->statement.sql, caso.postgres);
    }
    // What cannot be said with LEFT JOIN fails as the database would, never silently.
    try {
        translateForPostgres("SELECT 1 FROM a, b WHERE a.id = b.id(+) OR a.x = 1");
        ADD_FAILURE() << "(+) com OR foi aceito";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(std::string(e.what()).substr(0, 9), "ORA-01719");
    }
    EXPECT_THROW(translateForPostgres("SELECT 1 FROM a, b WHERE a.id = id(+)"), DatabaseError);
}

TEST(EnderecoPostgres, ServidorPortaEBanco) {
    const auto a = parsePostgresAddress("postgresql://127.0.0.1:55432/korva");
    EXPECT_EQ(a.host, "127.0.0.1");
    EXPECT_EQ(a.port, "55432");
    EXPECT_EQ(a.database, "korva");
    EXPECT_EQ(parsePostgresAddress("postgres://servidor/erp").port, "5432");
    EXPECT_EQ(parsePostgresAddress("postgresql://[::1]:5433/erp").host, "::1");
    EXPECT_TRUE(isPostgresAddress("PostgreSQL://x/y"));
    EXPECT_FALSE(isPostgresAddress("demo/korva-demo.db"));
}

TEST(EnderecoPostgres, UsuarioSenhaOuOpcoesNoEnderecoSaoRecusadosSemRepetirOTexto) {
    for (const char* endereco :
         {"postgresql://adm:Segredo99@servidor/erp", "postgresql://servidor:5432",
          "postgresql://servidor/erp?password=Segredo99", "postgresql://servidor:porta/erp",
          "postgresql:///erp"}) {
        SCOPED_TRACE(endereco);
        try {
            parsePostgresAddress(endereco);
            FAIL() << "devia recusar";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(std::string(e.what()).find("Segredo99"), std::string::npos);
            EXPECT_NE(std::string(e.what()).find("SERVER NAME"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace korva::db::postgres

namespace korva::erp::postgres {
namespace {

TEST(DefinicoesPostgres, TiposENomesDoOracleComoOPostgresOsDeclara) {
    EXPECT_EQ(postgresType("NUMBER(10)"), "numeric(10)");
    EXPECT_EQ(postgresType("NUMBER(15,2)"), "numeric(15,2)");
    EXPECT_EQ(postgresType("VARCHAR2(60)"), "varchar(60)");
    EXPECT_EQ(postgresType("DATE"), "timestamp(0)");
    EXPECT_EQ(postgresType("CLOB"), "text");
    EXPECT_EQ(withPostgresNames(
                  R"(SELECT T.A AS "Código", T.B AS "Descrição" FROM "KORVA_FIS.TIPO_CARGA" T)"),
              R"(SELECT T.A AS "Código", T.B AS "Descrição" FROM korva_fis.tipo_carga T)");
}

}  // namespace
}  // namespace korva::erp::postgres
