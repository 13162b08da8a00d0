// The job procedures keep DBA_JOBS, with DBMS_JOB's errors, inside the caller's transaction.

#include <gtest/gtest.h>

#include "demo_fixture.h"

namespace korva::erp::testing {
namespace {

using db::Value;

// Exercises the job procedures of the notification and debt-accumulation packages through a driver
// connection that logs on as ADMIN with the session's after-connect setup. Each test creates or
// drops jobs with anonymous PL/SQL blocks, then reads DBA_JOBS back through the same connection,
// or through a second session where the question is whether the job was committed. The tests check
// the scheduled values that are kept, the exact error texts for duplicates, missing jobs and NULL
// numbers, and how job rows follow begin, rollback and a COMMIT issued inside a block.
class JobsTest : public DemoDatabaseTest {
  protected:
    void SetUp() override {
        DemoDatabaseTest::SetUp();
        connection_ = connectAsSession("ADMIN");
    }

    // Binds the job number, next date, interval and body as named parameters. The procedure name
    // defaults to the notification package. Callers may pass another package's procedure, as the
    // duplicate test does with job 7, to show that both packages share one job table.
    void createJob(int job, const char* procedure = "KORVA.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO") {
        execute(
            *connection_,
            std::string("BEGIN ") + procedure + "(:job, :p_nextDate, :p_interval, :p_what); END;",
            {{"job", Value(job)},
             {"p_nextDate", Value(db::DateTime::fromParts(2024, 2, 1, 7, 0))},
             {"p_interval", Value("trunc(SYSDATE) + 1 +  0.291666666666667")},
             {"p_what", Value("KORVA.PKG_NOTIFICACAO.NOTIFICA_TITULOS_VENCENDO_DIA; COMMIT;")}});
    }
    // COUNT(*) always yields exactly one row, so [0][0] needs no size check, and a result of 0
    // means the job is absent.
    int jobCount(int job) {
        return static_cast<int>(queryAll(*connection_,
                                         "SELECT COUNT(*) FROM DBA_JOBS WHERE JOB = :job",
                                         {{"job", Value(job)}})[0][0]
                                    .toInt());
    }

    std::unique_ptr<db::DriverConnection> connection_;
};

TEST_F(JobsTest, CreateKeepsTheScheduleAndDropRemoves) {
    createJob(200001);
    const auto rows = queryAll(*connection_,
                               "SELECT JOB, NEXT_DATE, INTERVAL, WHAT, LAST_DATE FROM DBA_JOBS "
                               "WHERE JOB = 200001");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1], Value(db::DateTime::fromParts(2024, 2, 1, 7, 0)));
    EXPECT_EQ(rows[0][2], Value("trunc(SYSDATE) + 1 +  0.291666666666667"));
    // A job that has only been created has no last run, so LAST_DATE is NULL.
    EXPECT_TRUE(rows[0][4].isNull());
    // max(JOB) equals 200001, so the fresh demo database holds no job numbered higher before this
    // test.
    EXPECT_EQ(queryAll(*connection_, "SELECT max(JOB) M FROM DBA_JOBS")[0][0].toInt(), 200001);

    execute(*connection_, "BEGIN KORVA.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(200001); END;");
    EXPECT_EQ(jobCount(200001), 0);
}

TEST_F(JobsTest, DuplicateCreateAndMissingDropFail) {
    // The job is created through the debt package and then again through the notification package
    // with the same number 7. The second call must fail with a unique-key error, so job numbers
    // are unique across packages.
    createJob(7, "KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CRIAR_JOB_MAIOR_EXPOSICAO");
    try {
        createJob(7);
        FAIL() << "job duplicado aceito";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("ORA-00001")) << e.what();
    }
    EXPECT_EQ(
        errorOf(*connection_,
                "BEGIN KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.DROP_JOB_MAIOR_EXPOSICAO(8); END;"),
        "ORA-23421: o número do job 8 não é um job na fila de jobs");
    // Neither the failed duplicate nor the failed drop touches the first job, so its count is
    // still 1.
    EXPECT_EQ(jobCount(7), 1);
}

TEST_F(JobsTest, AJobWithoutANumberIsRefused) {
    EXPECT_EQ(errorOf(*connection_,
                      "BEGIN KORVA.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO(NULL, SYSDATE, 'x', "
                      "'y'); END;"),
              "ORA-01400: não é possível inserir NULL em (\"SYS\".\"JOB$\".\"JOB\")");
    // The refused insert leaves DBA_JOBS empty, which also shows that the demo database starts
    // with no jobs.
    EXPECT_TRUE(queryAll(*connection_, "SELECT JOB FROM DBA_JOBS").empty());
}

TEST_F(JobsTest, RollbackUndoesAJobCreatedInTheTransaction) {
    connection_->begin();
    createJob(300);
    connection_->rollback();
    EXPECT_EQ(jobCount(300), 0);
}

TEST_F(JobsTest, CommitInsideABlockEndsTheCallersTransaction) {
    connection_->begin();
    createJob(301);
    execute(*connection_,
            "BEGIN KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_MAIOR_EXPOSICAO(:CLIENTE, "
            ":DATA_BASE); COMMIT; END;",
            {{"CLIENTE", Value(0)}, {"DATA_BASE", Value(db::DateTime::fromParts(2024, 1, 1))}});
    // The COMMIT inside the block ends the transaction opened by begin(). The connection therefore
    // reports none open, and rollback and commit afterwards must not throw.
    EXPECT_FALSE(connection_->inTransaction());
    EXPECT_NO_THROW(connection_->rollback());
    EXPECT_NO_THROW(connection_->commit());
    // Committed: another session sees the job.
    auto other = connectAsSession("VENDAS");
    EXPECT_EQ(queryAll(*other, "SELECT COUNT(*) FROM DBA_JOBS WHERE JOB = 301")[0][0].toInt(), 1);
    EXPECT_EQ(queryAll(*other,
                       "SELECT COUNT(*) FROM KORVA.LOG_EXECUCAO_ROTINA WHERE ROTINA LIKE "
                       "'%CALCULA_MAIOR_EXPOSICAO'")[0][0]
                  .toInt(),
              1);
}

TEST_F(JobsTest, SessionSqlCannotWriteDbaJobs) {
    createJob(400);
    // The session may call the procedures that write DBA_JOBS but may not change the table with
    // plain DML. ORA-01031 is the insufficient-privileges refusal, and the job remains.
    EXPECT_TRUE(errorOf(*connection_, "DELETE FROM DBA_JOBS").starts_with("ORA-01031"));
    EXPECT_EQ(jobCount(400), 1);
}

// The save locks the parameters table before it draws a new job number. The embedded
// server's transactions hold its write lock from their start, so the lock only has to name a
// table the session may reach.
TEST_F(JobsTest, LockTableNeedsAReachableTable) {
    connection_->begin();
    EXPECT_NO_THROW(execute(*connection_, "LOCK TABLE korva_ven.parametros IN EXCLUSIVE MODE"));
    EXPECT_NO_THROW(
        execute(*connection_, "LOCK TABLE KORVA_VEN.PARAMETROS IN ROW EXCLUSIVE MODE NOWAIT"));
    EXPECT_TRUE(connection_->inTransaction());
    connection_->rollback();
    EXPECT_FALSE(
        errorOf(*connection_, "LOCK TABLE korva_ven.nao_existe IN EXCLUSIVE MODE").empty());
    // Without IN ... MODE the statement is malformed, so it is refused as well.
    EXPECT_FALSE(errorOf(*connection_, "LOCK TABLE korva_ven.parametros EXCLUSIVE").empty());
}

TEST_F(JobsTest, UnknownProcedureIsUndeclared) {
    EXPECT_EQ(errorOf(*connection_, "BEGIN KORVA.PKG_NADA.FAZ(1); END;"),
              "PLS-00201: o identificador 'KORVA.PKG_NADA.FAZ' deve ser declarado");
}

}  // namespace
}  // namespace korva::erp::testing
