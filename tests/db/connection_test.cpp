/*
 * Tests Connection against the fake driver: how parameters and the password reach the driver, the
 * BeforeConnect and AfterConnect hooks, how transaction state is tracked, how errors from Open
 * surface, and how a connection and its queries are tied together. Each SetUp installs a fresh
 * FakeState and names the "FAKE" driver. Assertions read what the driver saw (lastConnect,
 * executed, commits, rollbacks) from that shared state. Tests also write state->inTransaction
 * directly to act as the database changing its mind.
 */
#include "db/connection.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "db/db_errors.h"
#include "db/format_settings.h"
#include "db/query.h"
#include "fake_driver.h"

namespace korva::db::testing {
namespace {

class ConnectionTest : public ::testing::Test {
  protected:
    // installFakeDriver runs before SetDriverName so Open finds "FAKE". The parameters set here
    // are what lastConnect reports later.
    void SetUp() override {
        state = installFakeDriver();
        connection.SetDriverName("FAKE");
        connection.SetDatabase("ERP");
        connection.SetUserName("VENDAS");
        connection.SetPassword("segredo");
        connection.SetParam("DEFAULT COMPANY", "12");
    }
    std::shared_ptr<FakeState> state;
    Connection connection;
};

TEST_F(ConnectionTest, ParametersTravelToTheDriverAndThePasswordIsNeverReadBack) {
    // Param looks names up without regard to case: "DEFAULT COMPANY" set in upper case is read
    // back as "default company".
    EXPECT_EQ(connection.Param("default company"), "12");
    // The password never reads back through Param and never appears in ParamNames, even when it is
    // set through SetParam in mixed case. It still reaches the driver, and the later SetParam
    // value "outra" replaces the SetPassword value.
    EXPECT_EQ(connection.Param("PASSWORD"), "");
    connection.SetParam("Password", "outra");
    EXPECT_EQ(connection.Param("password"), "");
    for (const auto& name : connection.ParamNames()) EXPECT_NE(name, "Password");
    connection.Open();
    EXPECT_TRUE(connection.Connected());
    EXPECT_EQ(state->lastConnect.database, "ERP");
    EXPECT_EQ(state->lastConnect.user, "VENDAS");
    EXPECT_EQ(state->lastConnect.password, "outra");
    EXPECT_EQ(state->lastConnect.extra.at("DEFAULT COMPANY"), "12");
}

// CopyParamsFrom carries the password even though Param cannot read it. Parameters added to the
// copy afterwards also reach the driver in lastConnect.extra.
TEST_F(ConnectionTest, CopyParamsCarriesThePassword) {
    Connection spare;
    spare.CopyParamsFrom(connection);
    spare.SetParam("EnableBCD", "False");
    spare.Open();
    EXPECT_EQ(state->lastConnect.password, "segredo");
    EXPECT_EQ(state->lastConnect.extra.at("EnableBCD"), "False");
}

TEST_F(ConnectionTest, HooksRunAroundTheConnect) {
    std::vector<std::string> calls;
    // BeforeConnect runs before the driver connects, so the "5" it sets is what AfterConnect
    // reads. AfterConnect already has a live connection to run statements on.
    connection.BeforeConnect = [&](Connection& c) {
        calls.push_back("before");
        c.SetParam("DEFAULT COMPANY", "5");
    };
    connection.AfterConnect = [&](Connection& c) {
        calls.push_back("after");
        c.ExecSQL("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;",
                  {{"empresa", Value(StrToFloatDef(c.Param("DEFAULT COMPANY"), 0))}});
    };
    connection.Open();
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "after"}));
    ASSERT_EQ(state->executed.size(), 1u);
    // The fake statement stores bind names in upper case, so ":empresa" is read as "EMPRESA". The
    // text "5" arrives as 5.0.
    EXPECT_EQ(state->executed[0].bind("EMPRESA"), Value(5.0));
}

// An exception from AfterConnect propagates out of Open and leaves the connection closed, even
// though the hook had already executed a statement on it.
TEST_F(ConnectionTest, AFailingAfterConnectFailsTheOpenAndCloses) {
    connection.AfterConnect = [](Connection& c) {
        c.ExecSQL("SET ROLE KORVA_USER IDENTIFIED BY x");
        throw DatabaseError("ORA-01979: missing or invalid password for role");
    };
    EXPECT_THROW(connection.Open(), DatabaseError);
    EXPECT_FALSE(connection.Connected());
}

// The fake driver rejects the password "wrong". Its message reaches the caller unchanged, and
// Connected stays false.
TEST_F(ConnectionTest, WrongPasswordFailsWithTheDatabaseMessage) {
    connection.SetPassword("wrong");
    try {
        connection.Open();
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "ORA-01017: invalid username/password");
    }
    EXPECT_FALSE(connection.Connected());
}

// InTransaction asks the driver, so a transaction the layer did not start is still reported.
TEST_F(ConnectionTest, TransactionsAskTheDriver) {
    connection.Open();
    EXPECT_FALSE(connection.InTransaction());
    connection.StartTransaction();
    EXPECT_TRUE(connection.InTransaction());
    connection.Commit();
    EXPECT_FALSE(connection.InTransaction());
    EXPECT_EQ(state->commits, 1);
    state->inTransaction = true;  // begun by a statement: the driver's answer holds
    EXPECT_TRUE(connection.InTransaction());
}

// A transaction the layer began and something else ended (a ROLLBACK statement, a block, the
// engine on its own) is gone with whatever it held: its commit is a failure, never a success.
TEST_F(ConnectionTest, ATransactionEndedBehindTheLayersBackFailsItsCommit) {
    connection.Open();
    connection.StartTransaction();
    // The driver now says the transaction ended, but the layer started it.
    state->inTransaction = false;
    EXPECT_TRUE(connection.InTransaction()) << "the caller's transaction is not over for it";
    try {
        // Commit throws without calling the driver's commit, which is why commits stays 0. It also
        // clears the layer's own transaction mark.
        connection.Commit();
        FAIL() << "o commit passou";
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "transação encerrada fora de hora");
    }
    EXPECT_EQ(state->commits, 0);
    EXPECT_FALSE(connection.InTransaction());
    // Nothing is left over: the next transaction starts and commits as usual.
    connection.StartTransaction();
    connection.Commit();
    EXPECT_EQ(state->commits, 1);

    // Rolling it back instead is quiet: the caller is already on its failure path.
    connection.StartTransaction();
    state->inTransaction = false;
    // Rollback in the same situation neither throws nor reaches the driver's rollback.
    EXPECT_NO_THROW(connection.Rollback());
    EXPECT_EQ(state->rollbacks, 0);
    EXPECT_FALSE(connection.InTransaction());

    // Writing into it, or starting another over it, fails the same way.
    for (const auto& write :
         std::vector<std::function<void()>>{[&] { connection.ExecSQL("UPDATE T SET A = 1"); },
                                            [&] { connection.StartTransaction(); }}) {
        // Each write throws before any statement reaches the driver, so executed stays empty. The
        // Rollback after it clears the state for the next iteration.
        connection.StartTransaction();
        state->inTransaction = false;
        state->executed.clear();
        try {
            write();
            ADD_FAILURE() << "a escrita passou";
        } catch (const DatabaseError& e) {
            EXPECT_STREQ(e.what(), "transação encerrada fora de hora");
        }
        EXPECT_TRUE(state->executed.empty());
        connection.Rollback();
    }
}

// A driver name with no registered driver fails Open with DatabaseError.
TEST_F(ConnectionTest, UnknownDriverIsAnError) {
    connection.SetDriverName("NENHUM");
    EXPECT_THROW(connection.Open(), DatabaseError);
}

TEST_F(ConnectionTest, ClosingTheConnectionClosesItsQueries) {
    // The canned result is picked because "FROM DUAL" occurs in the query's SQL.
    state->addResult("FROM DUAL", {{column("X", "NUMBER(1)")}, {{Value(1)}}});
    connection.Open();
    Query q(&connection);
    q.SetSQLText("SELECT 1 X FROM DUAL");
    q.Open();
    connection.Close();
    EXPECT_FALSE(q.Active());
    q.Open();  // reopens the connection
    EXPECT_TRUE(connection.Connected());
    EXPECT_EQ(q.FieldByName("X").AsInteger(), 1);
}

// Destroying the connection leaves the query holding nullptr rather than a dangling pointer.
// Opening then fails with DataSetError, not DatabaseError.
TEST_F(ConnectionTest, AQueryMayOutliveItsConnection) {
    auto conn = std::make_unique<Connection>();
    conn->SetDriverName("FAKE");
    Query q(conn.get());
    conn.reset();
    EXPECT_EQ(q.GetConnection(), nullptr);
    q.SetSQLText("SELECT 1 FROM DUAL");
    EXPECT_THROW(q.Open(), DataSetError);
}

}  // namespace
}  // namespace korva::db::testing
