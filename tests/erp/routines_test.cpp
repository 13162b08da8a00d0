// ERP routines with an effect the module can observe.

#include <gtest/gtest.h>

#include "demo_fixture.h"

namespace korva::erp::testing {
namespace {

using db::Value;

// Calls ERP package routines through anonymous blocks and SQL functions on an ADMIN driver
// session, then reads back the tables they change. The credit-rule copy tests check which
// companies of a company's group receive the rules, and which users' credit limits follow. The
// other tests check the child-account function, the log row a recomputation writes with its
// arguments as text, the errors for an unknown customer or a reversed period, and the refusal of a
// call with too many arguments. SetUp opens the connection only after the base fixture has
// prepared the demo database.
class RoutinesTest : public DemoDatabaseTest {
  protected:
    void SetUp() override {
        DemoDatabaseTest::SetUp();
        connection_ = connectAsSession("ADMIN");
    }
    std::unique_ptr<db::DriverConnection> connection_;
};

TEST_F(RoutinesTest, CopiarRegrasReachesOnlyTheCompaniesOfTheGroup) {
    // The COMMIT inside the block commits the copy. Company 1 is the source, and the three bound
    // values are what the group companies should receive.
    execute(*connection_,
            "BEGIN KORVA_VEN.PKG_ALCADA_LIMITE_CREDITO.COPIAR_REGRAS_ANALISE_CREDITO("
            ":P_CODIGO_EMPRESA, :P_ALCADA_APROVAR_AVFINANCEIRA, :P_APROVAR_DESBLOQUEIO_INATIVOS, "
            ":P_APROVAR_DESBLOQ_INADIMPLENTE); COMMIT; END;",
            {{"P_CODIGO_EMPRESA", Value(1.0)},
             {"P_ALCADA_APROVAR_AVFINANCEIRA", Value(1)},
             {"P_APROVAR_DESBLOQUEIO_INATIVOS", Value(0)},
             {"P_APROVAR_DESBLOQ_INADIMPLENTE", Value(1)}});
    const auto rows = queryAll(*connection_,
                               "select codigo_empresa, ALCADA_APROVAR_AVFINANCEIRA, "
                               "APROVAR_DESBLOQUEIO_INATIVOS, APROVAR_DESBLOQ_INADIMPLENTE "
                               "from korva_ven.parametros order by 1");
    // The parameters table holds three companies: 1 itself, 2 as its branch, and one outside the
    // group.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][1], Value(1)) << "a própria empresa não muda";
    EXPECT_EQ(rows[0][2], Value(1));
    // Source company 1 keeps its own values; for example, its third flag stays 2 although the copy
    // passes 1.
    EXPECT_EQ(rows[0][3], Value(2));
    EXPECT_EQ(rows[1][1], Value(1));  // company 2: branch of 1
    EXPECT_EQ(rows[1][2], Value(0));
    EXPECT_EQ(rows[1][3], Value(1));
    // The company outside the group is untouched, so its value stays NULL.
    EXPECT_TRUE(rows[2][1].isNull()) << "empresa fora do grupo";
}

TEST_F(RoutinesTest, CopiarRegrasReachesOnlyThePermittedCompaniesAndCopiesTheCreditLimits) {
    // Company 3 joins the group of 1; VENDAS is permitted 1 and 2 only, FATURAMENTO 2 and 3.
    execute(*connection_,
            "INSERT INTO KORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (1, 3)");
    struct Caso {
        const char* usuario;
        bool alcancaEmpresa3;
        const char* erro;  // the source company itself not permitted
        // FATURAMENTO's session opens on company 2, one it is permitted, because it is not
        // permitted company 1.
        int empresaSessao = 1;
    };
    for (const Caso& caso : {Caso{"ADMIN", true, nullptr}, Caso{"VENDAS", false, nullptr},
                             Caso{"FATURAMENTO", false, "ORA-01031", 2}}) {
        SCOPED_TRACE(caso.usuario);
        // Each case resets the rule on companies 2 and 3 and removes credit limits outside company
        // 1, so one user's outcome does not carry into the next.
        execute(*connection_,
                "UPDATE korva_ven.parametros SET ALCADA_APROVAR_AVFINANCEIRA = NULL WHERE "
                "CODIGO_EMPRESA IN (2, 3)");
        execute(*connection_,
                "DELETE FROM KORVA_VEN.PERMISSAO_ANALISE_CREDITO WHERE CODIGO_EMPRESA <> 1");
        // The copy runs in the user's own session, so that user's permitted companies decide which
        // group companies are reached.
        auto sessao = connectAsSession(caso.usuario, caso.empresaSessao);
        const std::string erro = errorOf(
            *sessao,
            "BEGIN KORVA_VEN.PKG_ALCADA_LIMITE_CREDITO.COPIAR_REGRAS_ANALISE_CREDITO(1, 1, 0, 1); "
            "END;");
        if (caso.erro) {
            // rfind with position 0 tests for a prefix: the error must begin with the expected
            // code.
            EXPECT_EQ(erro.rfind(caso.erro, 0), 0u) << erro;
            continue;
        }
        EXPECT_EQ(erro, "");
        const auto alcada = queryAll(*connection_,
                                     "select codigo_empresa, ALCADA_APROVAR_AVFINANCEIRA from "
                                     "korva_ven.parametros where codigo_empresa in (2, 3) order "
                                     "by 1");
        ASSERT_EQ(alcada.size(), 2u);
        EXPECT_EQ(alcada[0][1], Value(1)) << "a filial permitida recebe a regra";
        // Company 3 gets the rule only for ADMIN. For VENDAS, who is not permitted company 3, it
        // stays NULL.
        EXPECT_EQ(alcada[1][1].isNull(), !caso.alcancaEmpresa3);
        const auto limites = queryAll(*connection_,
                                      "SELECT CODIGO_EMPRESA, USUARIO, SOLICITAR_CREDITO, "
                                      "APROVAR_CREDITO FROM KORVA_VEN.PERMISSAO_ANALISE_CREDITO "
                                      "WHERE CODIGO_EMPRESA = 2 ORDER BY USUARIO");
        // Company 1's credit limits are copied to company 2 for its two users, ADMIN and VENDAS,
        // each keeping its own flags.
        ASSERT_EQ(limites.size(), 2u);
        EXPECT_EQ(limites[0], (std::vector<Value>{Value(2), Value("ADMIN"), Value(1), Value(1)}));
        EXPECT_EQ(limites[1], (std::vector<Value>{Value(2), Value("VENDAS"), Value(1), Value(0)}));
    }
}

TEST_F(RoutinesTest, PossuiFilhosAnswersZeroForLeaves) {
    const auto rows = queryAll(*connection_,
                               "SELECT KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(3) A, "
                               "KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(4) B, "
                               "KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(999) C FROM DUAL");
    // Account 3 has children and gives 1. Account 4 and the unknown account 999 both give 0 rather
    // than an error.
    EXPECT_EQ(rows.at(0), (std::vector<Value>{Value(1), Value(0), Value(0)}));
}

TEST_F(RoutinesTest, AccumulationRecomputeIsRecordedWithItsArguments) {
    execute(*connection_,
            "BEGIN KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE(:CLIENTE, "
            ":DATA_INICIO, :DATA_FIM); COMMIT; END;",
            {{"CLIENTE", Value(3)},
             {"DATA_INICIO", Value(db::DateTime::fromParts(2024, 1, 1))},
             {"DATA_FIM", Value(db::DateTime::fromParts(2024, 1, 31))}});
    const auto rows = queryAll(*connection_,
                               "SELECT ROTINA, ARGUMENTOS, USUARIO, CODIGO_EMPRESA FROM "
                               "KORVA.LOG_EXECUCAO_ROTINA");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], Value("KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE"));
    // Arguments are logged separated by commas, with dates as YYYY-MM-DD HH:MM:SS. The session's
    // company 1 is recorded alongside the user.
    EXPECT_EQ(rows[0][1], Value("3, 2024-01-01 00:00:00, 2024-01-31 00:00:00"));
    EXPECT_EQ(rows[0][2], Value("ADMIN"));
    EXPECT_EQ(rows[0][3].toInt(), 1);
}

TEST_F(RoutinesTest, RecomputationsRefuseAnUnknownCustomerAndAReversedPeriod) {
    const struct {
        const char* block;
        const char* error;
    } cases[] = {
        {"BEGIN KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE(999, "
         "TO_DATE('01/01/2024', 'DD/MM/YYYY'), TO_DATE('31/01/2024', 'DD/MM/YYYY')); END;",
         "ORA-20001: Cliente 999 não cadastrado."},
        {"BEGIN KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE(0, "
         "TO_DATE('02/01/2024', 'DD/MM/YYYY'), TO_DATE('01/01/2024', 'DD/MM/YYYY')); END;",
         "ORA-20002: Período inválido: a data inicial é posterior à data final."},
        {"BEGIN KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_MAIOR_EXPOSICAO(999, "
         "TO_DATE('01/01/2024', 'DD/MM/YYYY')); END;",
         "ORA-20001: Cliente 999 não cadastrado."},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(*connection_, c.block), c.error) << c.block;
    // None of the refused calls writes a log row.
    EXPECT_TRUE(queryAll(*connection_, "SELECT ROTINA FROM KORVA.LOG_EXECUCAO_ROTINA").empty());
}

TEST_F(RoutinesTest, WrongNumberOfArgumentsIsRefused) {
    // PLS-00306 is the wrong-number-or-types-of-arguments error. DROP_JOB_NOTIFICACAO is called
    // with one argument elsewhere, so two are refused.
    EXPECT_TRUE(
        errorOf(*connection_, "BEGIN KORVA.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(1, 2); END;")
            .starts_with("PLS-00306"));
}

}  // namespace
}  // namespace korva::erp::testing
