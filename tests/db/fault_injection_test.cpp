// The fault-injecting driver: everything reaches the driver behind it, except the one
// statement it was told to fail, which never reaches the database.

#include "db/fault_injection.h"

#include <gtest/gtest.h>

#include "db/connection.h"
#include "db/query.h"
#include "fake_driver.h"

namespace korva::db::testing {
namespace {

// Expects the wrapper to fail only the statement whose count reaches the armed number, to throw
// DatabaseError with the injected-failure message, and never to hand that statement to the fake
// driver behind it.
TEST(FaultInjectingDriverTest, FailsTheNthStatementRunAndPassesTheRest) {
    auto state = installFakeDriver();
    state->addResult("FROM DUAL", {{column("X", "NUMBER(1)")}, {{Value(1)}}});
    // Wraps the driver registered as "FAKE" under a new name; the connection reaches the wrapper
    // only because it selects that name.
    auto driver = std::make_shared<FaultInjectingDriver>("FAKE_FALHA", "FAKE");
    registerDriver(driver);
    Connection connection;
    connection.SetDriverName("FAKE_FALHA");
    connection.Open();
    // Counting starts here and includes the SELECT run by the query's Open: UPDATE A = 1 is 1, the
    // SELECT is 2, and UPDATE A = 3 is 3, the one that fails.
    driver->FailStatement(3);

    connection.ExecSQL("UPDATE T SET A = 1");
    Query query(&connection);
    query.SetSQLText("SELECT 1 X FROM DUAL");
    query.Open();
    EXPECT_EQ(query.FieldByName("X").AsInteger(), 1);
    try {
        connection.ExecSQL("UPDATE T SET A = 3");
        FAIL() << "a terceira instrução passou";
    } catch (const DatabaseError& error) {
        EXPECT_STREQ(error.what(), kFalhaInjetada);
    }
    connection.ExecSQL("UPDATE T SET A = 4");

    // The wrapper counts all four statements, the failed one included, but the fake saw only two
    // UPDATEs (A = 1 and A = 4), so the failed one never got through.
    EXPECT_EQ(driver->StatementsRun(), 4);
    ASSERT_EQ(state->startingWith("UPDATE").size(), 2u);
    EXPECT_EQ(state->startingWith("UPDATE")[1].sql, "UPDATE T SET A = 4");

    // Counting starts again; a statement run again counts again.
    driver->ResetCount();
    // After the reset the very next statement fails; that is the re-opened SELECT, which needs
    // Close first so that Open runs it again.
    driver->FailStatement(1);
    query.Close();
    EXPECT_THROW(query.Open(), DatabaseError);
    // Zero disarms the failure; the SELECT run a second time counts again, so two statements since
    // the reset.
    driver->FailStatement(0);
    query.Close();
    query.Open();
    EXPECT_EQ(driver->StatementsRun(), 2);
}

// BEGIN and COMMIT fail like statements, each counted on its own, before reaching the driver.
TEST(FaultInjectingDriverTest, FailsTheNthBeginOrCommit) {
    auto state = installFakeDriver();
    auto driver = std::make_shared<FaultInjectingDriver>("FAKE_FALHA_TRANSACAO", "FAKE");
    registerDriver(driver);
    Connection connection;
    connection.SetDriverName("FAKE_FALHA_TRANSACAO");
    connection.Open();

    // The first begin passes and the second fails; state->begins stays at 1 because the failed
    // begin never reaches the fake, and the connection shows no transaction.
    driver->FailBegin(2);
    connection.StartTransaction();
    connection.Commit();
    EXPECT_THROW(connection.StartTransaction(), DatabaseError);
    EXPECT_FALSE(connection.InTransaction());
    EXPECT_EQ(state->begins, 1);
    driver->FailBegin(0);

    driver->ResetCount();
    // Counts for begins and commits restart here, so the first commit after the reset fails.
    driver->FailCommit(1);
    connection.StartTransaction();
    try {
        connection.Commit();
        FAIL() << "o commit passou";
    } catch (const DatabaseError& error) {
        EXPECT_STREQ(error.what(), kFalhaInjetada);
    }
    // A failed commit leaves the transaction open, so the rollback still reaches the fake: commits
    // 1 from the first cycle, rollbacks 1.
    EXPECT_TRUE(connection.InTransaction()) << "the transaction is still there to roll back";
    connection.Rollback();
    EXPECT_EQ(state->commits, 1);
    EXPECT_EQ(state->rollbacks, 1);
    // Since the reset one begin and one commit ran; neither counts as a statement, so
    // StatementsRun stays 0.
    EXPECT_EQ(driver->BeginsRun(), 1);
    EXPECT_EQ(driver->CommitsRun(), 1);
    EXPECT_EQ(driver->StatementsRun(), 0);
}

TEST(FaultInjectingDriverTest, FailsEveryStatementStartingWithAText) {
    auto state = installFakeDriver();
    auto driver = std::make_shared<FaultInjectingDriver>("FAKE_FALHA_TEXTO", "FAKE");
    registerDriver(driver);
    Connection connection;
    connection.SetDriverName("FAKE_FALHA_TEXTO");
    connection.Open();
    // Matching ignores case and leading spaces, as both "DELETE FROM T WHERE A = 1" and "  Delete
    // From T" fail while "DELETE FROM U" passes.
    driver->FailStatementsStartingWith("delete from t");

    connection.ExecSQL("UPDATE T SET A = 1");
    for (const char* sql : {"DELETE FROM T WHERE A = 1", "  Delete From T"}) {
        try {
            connection.ExecSQL(sql);
            FAIL() << sql << " passou";
        } catch (const DatabaseError& error) {
            EXPECT_STREQ(error.what(), kFalhaInjetada);
        }
    }
    connection.ExecSQL("DELETE FROM U");
    ASSERT_EQ(state->startingWith("DELETE").size(), 1u);
    EXPECT_EQ(state->startingWith("DELETE")[0].sql, "DELETE FROM U");

    // An empty prefix disarms the text match, so the same DELETE FROM T text reaches the fake this
    // time.
    driver->FailStatementsStartingWith("");
    connection.ExecSQL("DELETE FROM T WHERE A = 2");
    ASSERT_EQ(state->startingWith("DELETE").size(), 2u);
    EXPECT_EQ(state->startingWith("DELETE")[1].sql, "DELETE FROM T WHERE A = 2");
}

}  // namespace
}  // namespace korva::db::testing
