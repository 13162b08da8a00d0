// The session on the embedded database: connecting with the role, transactions that a
// PL/SQL block ends, and the engine's messages reaching the caller unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "db/connection.h"
#include "db/db_errors.h"
#include "db/query.h"
#include "demo_session.h"
#include "erp/engine/embedded_driver.h"
#include "motor_teste.h"
#include "sql_capture.h"

namespace korva::db::integration {
namespace {

using SessionTest = DemoDatabaseTest;

// --- connecting ---

TEST_F(SessionTest, AfterConnectEnablesTheRoleAndSetsTheCompany) {
    // Get_Empresa returns 3, the company passed to connect, which shows the connection's setup put
    // that company into the session.
    auto connection = connect("FATURAMENTO", 3);
    Query q(connection.get());
    q.SetSQLText("SELECT KORVA.PKG_KORVA.Get_Empresa EMPRESA FROM DUAL");
    q.Open();
    EXPECT_EQ(q.FieldByName("EMPRESA").AsInteger(), 3);
}

TEST_F(SessionTest, WithoutTheRoleErpTablesAreNotThere) {
    auto connection = makeSessionConnection(database_, "VENDAS", passwords_.at("VENDAS"), 1);
    // Clearing AfterConnect opens a session without the role. The schema's tables are then not
    // visible, so the open fails with ORA-00942 and the query stays inactive.
    connection->AfterConnect = nullptr;
    connection->Open();
    Query q(connection.get());
    q.SetSQLText("SELECT CODIGO_EMPRESA FROM korva_ven.parametros");
    EXPECT_EQ(testsupport::textoOracle(errorText([&] { q.Open(); })),
              "ORA-00942: a tabela ou view não existe");
    EXPECT_FALSE(q.Active());
}

// The session keeps its prepared statements for the next run of the same text; what the role
// or the company decided at the preparation is decided again after either changes.
TEST_F(SessionTest, AKeptStatementIsRefusedOnceTheRoleIsGone) {
    auto connection = connect("VENDAS", 1);
    const std::string sql = "SELECT CODIGO_EMPRESA FROM korva_ven.parametros WHERE ROWNUM = 1";
    for (int vez = 0; vez < 2; ++vez) {  // the second run takes the kept statement
        Query q(connection.get());
        q.SetSQLText(sql);
        q.Open();
        EXPECT_FALSE(q.IsEmpty());
    }
    // Dropping every role must make the kept statement fail too, on both runs, and not reuse what
    // was decided while the role was on.
    connection->ExecSQL("SET ROLE NONE");
    for (int vez = 0; vez < 2; ++vez) {
        Query q(connection.get());
        q.SetSQLText(sql);
        EXPECT_EQ(testsupport::textoOracle(errorText([&] { q.Open(); })),
                  "ORA-00942: a tabela ou view não existe")
            << vez;
        EXPECT_FALSE(q.Active());
    }
    // Turning the role on again with its password lets the same text run again.
    connection->ExecSQL("SET ROLE KORVA_USER IDENTIFIED BY " + rolePassword());
    Query q(connection.get());
    q.SetSQLText(sql);
    q.Open();
    EXPECT_FALSE(q.IsEmpty());
}

// The statement prepared while the company was 3 must return 1 after SET_EMPRESA changes the
// company, so the company is read at each run.
TEST_F(SessionTest, AKeptStatementReadsTheCompanySetAfterIt) {
    auto connection = connect("FATURAMENTO", 3);
    const std::string sql = "SELECT KORVA.PKG_KORVA.Get_Empresa EMPRESA FROM DUAL";
    Query q(connection.get());
    q.SetSQLText(sql);
    q.Open();
    EXPECT_EQ(q.FieldByName("EMPRESA").AsInteger(), 3);
    q.Close();
    connection->ExecSQL("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;",
                        {{"empresa", Value(1)}});
    q.Open();
    EXPECT_EQ(q.FieldByName("EMPRESA").AsInteger(), 1);
}

TEST_F(SessionTest, AWrongRolePasswordFailsTheOpenAndIsNeverShown) {
    // A made-up password; the checks below look for it in the trace.
    const std::string wrong = "SENHAERRADA0000000000000000000";
    auto connection = makeSessionConnection(database_, "VENDAS", passwords_.at("VENDAS"), 1);
    connection->AfterConnect = [&wrong](Connection& c) {
        c.ExecSQL("SET ROLE KORVA_USER IDENTIFIED BY " + wrong);
    };
    // The capture starts before Open, so the SET ROLE that AfterConnect runs is traced with its
    // password masked as ***.
    SqlCapture capture(folder_.path() / "trace.sql");
    const std::string error = errorText([&] { connection->Open(); });
    EXPECT_EQ(error, "ORA-01979: senha ausente ou inválida para a atribuição 'KORVA_USER'");
    EXPECT_FALSE(connection->Connected());
    const std::string trace = capture.text();
    // The trace itself is never printed: it could hold what the test looks for.
    EXPECT_NE(trace.find("SET ROLE KORVA_USER IDENTIFIED BY ***"), std::string::npos);
    EXPECT_EQ(trace.find(wrong), std::string::npos);
    // Neither the wrong password nor the real role password may appear anywhere in the trace.
    EXPECT_EQ(trace.find(rolePassword()), std::string::npos);
}

TEST_F(SessionTest, AWrongUserPasswordFailsTheOpen) {
    auto connection = makeSessionConnection(database_, "VENDAS", "nao-e-a-senha", 1);
    EXPECT_EQ(errorText([&] { connection->Open(); }),
              "ORA-01017: nome do usuário/senha inválido; logon negado");
    EXPECT_FALSE(connection->Connected());
    // After the failed logon, the connection's PASSWORD parameter reads as empty.
    EXPECT_EQ(connection->Param("PASSWORD"), "");
}

// A whole session that saves a change. The trace holds the masked SET ROLE, the translated
// statement and the bound value by name, yet no password of the role or of any user.
TEST_F(SessionTest, TheTraceOfASessionHoldsNoPassword) {
    SqlCapture capture(folder_.path() / "trace.sql");
    auto connection = connect();
    Query record(connection.get());
    openParametrosRecord(record, 1);
    record.Edit();
    record.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(3.0);
    record.Post();
    record.ApplyUpdates();
    const std::string trace = capture.text();
    EXPECT_NE(trace.find("SET ROLE KORVA_USER IDENTIFIED BY ***"), std::string::npos);
    EXPECT_NE(trace.find("-- translated:"), std::string::npos);
    // A bound value is traced as its placeholder, the column it belongs to, and the value: :V1 is
    // PERCENTUAL_LIMITE_TROCA, set with 3.0 and shown as 3.
    EXPECT_NE(trace.find("  :V1 (PERCENTUAL_LIMITE_TROCA) = 3"), std::string::npos);
    EXPECT_EQ(trace.find(rolePassword()), std::string::npos);
    // Each user's password from the fixture is searched for, and a failure names the user.
    for (const auto& [user, password] : passwords_) {
        EXPECT_EQ(trace.find(password), std::string::npos) << user;
    }
}

// --- a COMMIT inside a PL/SQL block ends the caller's transaction ---

enum class Ending { Commit, Rollback, StartThenRollback };

struct BlockCommitCase {
    const char* name;
    // How the caller ends its transaction after the block has already committed it.
    Ending ending;
};

void PrintTo(const BlockCommitCase& c, std::ostream* out) {
    *out << c.name;
}

class BlockCommitTest : public DemoDatabaseTest,
                        public ::testing::WithParamInterface<BlockCommitCase> {
  protected:
    // Ends the caller's transaction in one of three ways. StartThenRollback first opens a new
    // transaction and checks that it is open, so it shows the block's commit does not stop the
    // connection from starting another.
    static void end(Connection& connection, Ending ending) {
        switch (ending) {
            case Ending::Commit:
                connection.Commit();
                break;
            case Ending::Rollback:
                connection.Rollback();
                break;
            case Ending::StartThenRollback:
                connection.StartTransaction();
                EXPECT_TRUE(connection.InTransaction());
                connection.Rollback();
                break;
        }
    }
};

// Updates the carrier through parameters T and E, then commits inside the block, which ends the
// transaction of whoever runs it.
constexpr const char* kBlockWithCommit =
    "begin\n"
    "  UPDATE korva_ven.parametros SET SEQUENCIAL_TRANSPORTADORA = :T\n"
    "   WHERE CODIGO_EMPRESA = :E;\n"
    "  commit;\n"
    "end;";

// The UPDATE run before the block and the block's own UPDATE are both stored by the block's
// commit. The connection must see that its transaction is over, and the caller's later ending must
// neither fail nor undo either change.
TEST_P(BlockCommitTest, TheCallersLaterEndDoesNoHarm) {
    auto connection = connect();
    connection->StartTransaction();
    connection->ExecSQL(
        "UPDATE korva_ven.parametros SET PERCENTUAL_LIMITE_TROCA = 5.5 WHERE CODIGO_EMPRESA = 1");
    connection->ExecSQL(kBlockWithCommit, {{"T", 3}, {"E", 1}});
    EXPECT_FALSE(connection->InTransaction());
    // Stored by the block's commit, the change before it included.
    EXPECT_EQ(parametro("SEQUENCIAL_TRANSPORTADORA"), Value(3));
    EXPECT_EQ(parametro("PERCENTUAL_LIMITE_TROCA"), Value(5.5));

    EXPECT_NO_THROW(end(*connection, GetParam().ending));
    EXPECT_FALSE(connection->InTransaction());
    EXPECT_EQ(parametro("SEQUENCIAL_TRANSPORTADORA"), Value(3));
    EXPECT_EQ(parametro("PERCENTUAL_LIMITE_TROCA"), Value(5.5));
}

// The cache applied before the block's commit is stored: it must not come back as pending
// when the caller then ends its transaction, and the next change finds the row.
TEST_P(BlockCommitTest, AnAppliedCacheStaysAppliedAfterTheBlocksCommit) {
    auto connection = connect();
    Query record(connection.get());
    openParametrosRecord(record, 1);
    connection->StartTransaction();
    record.Edit();
    record.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(5.5);
    record.Post();
    record.ApplyUpdates();
    // The block's commit stores the applied 5.5 together with carrier 3.
    connection->ExecSQL(kBlockWithCommit, {{"T", 3}, {"E", 1}});
    EXPECT_NO_THROW(end(*connection, GetParam().ending));

    // Even when the ending is a Rollback, the cache must not bring back as pending a change that
    // is already stored.
    EXPECT_FALSE(record.UpdatesPending());
    EXPECT_EQ(parametro("PERCENTUAL_LIMITE_TROCA"), Value(5.5));
    // CommitUpdates clears the cache. The next edit's UPDATE must then find the row holding 5.5
    // and write 6.0, leaving carrier 3 in place.
    record.CommitUpdates();
    record.Edit();
    record.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(6.0);
    record.Post();
    record.ApplyUpdates();
    EXPECT_EQ(parametro("PERCENTUAL_LIMITE_TROCA"), Value(6.0));
    EXPECT_EQ(parametro("SEQUENCIAL_TRANSPORTADORA"), Value(3));
}

// Each ending runs both BlockCommitTest tests, named for example
// Endings/BlockCommitTest.TheCallersLaterEndDoesNoHarm/Rollback.
INSTANTIATE_TEST_SUITE_P(Endings, BlockCommitTest,
                         ::testing::Values(BlockCommitCase{"Commit", Ending::Commit},
                                           BlockCommitCase{"Rollback", Ending::Rollback},
                                           BlockCommitCase{"StartThenRollback",
                                                           Ending::StartThenRollback}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- a transaction rolled back behind the caller's back ---

struct LostTransactionCase {
    const char* name;
    const char* sql;  // run in the middle of the save
};

void PrintTo(const LostTransactionCase& c, std::ostream* out) {
    *out << c.name;
}

class LostTransactionTest : public DemoDatabaseTest,
                            public ::testing::WithParamInterface<LostTransactionCase> {};

// A ROLLBACK run through the caller's own SQL ends the transaction without the connection knowing.
// The connection still reports it open and the Commit fails with the session's message. The
// applied change is back in the cache, so a second save stores it.
TEST_P(LostTransactionTest, TheSaveFailsAndItsChangeIsPendingAgain) {
    auto connection = connect();
    Query record(connection.get());
    openParametrosRecord(record, 1);
    const Value before = parametro("PERCENTUAL_LIMITE_TROCA");
    connection->StartTransaction();
    record.Edit();
    record.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(5.5);
    record.Post();
    record.ApplyUpdates();
    connection->ExecSQL(GetParam().sql);
    EXPECT_TRUE(connection->InTransaction()) << "the save still has to end it";
    // The Commit detects that the transaction was ended elsewhere and reports it; the next check
    // confirms that 5.5 was not stored.
    EXPECT_EQ(errorText([&] { connection->Commit(); }), "transação encerrada fora de hora");
    EXPECT_FALSE(connection->InTransaction());
    EXPECT_EQ(parametro("PERCENTUAL_LIMITE_TROCA"), before);

    // Saved again, the change is stored.
    EXPECT_TRUE(record.UpdatesPending());
    connection->StartTransaction();
    record.ApplyUpdates();
    connection->Commit();
    EXPECT_EQ(parametro("PERCENTUAL_LIMITE_TROCA"), Value(5.5));
}

// Two ways to lose the transaction: a bare ROLLBACK statement, and a block that updates and then
// rolls back.
INSTANTIATE_TEST_SUITE_P(
    Endings, LostTransactionTest,
    ::testing::Values(LostTransactionCase{"RollbackStatement", "ROLLBACK"},
                      LostTransactionCase{
                          "BlockRollback",
                          "begin\n"
                          "  UPDATE korva_ven.parametros SET "
                          "SEQUENCIAL_TRANSPORTADORA = 2 WHERE CODIGO_EMPRESA = 1;\n"
                          "  rollback;\n"
                          "end;"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- a block run outside a transaction is one unit ---

struct AtomicBlockCase {
    const char* name;
    const char* block;  // its first UPDATE sets SEQUENCIAL_TRANSPORTADORA = 3; it then fails
    bool firstStored;   // the block committed that UPDATE itself
};

void PrintTo(const AtomicBlockCase& c, std::ostream* out) {
    *out << c.name;
}

class AtomicBlockTest : public DemoDatabaseTest,
                        public ::testing::WithParamInterface<AtomicBlockCase> {};

// Run with no transaction open, the block is all or nothing. A failing last statement undoes the
// steps before it, except what the block committed itself, and no transaction is left open.
TEST_P(AtomicBlockTest, AFailingStepUndoesTheStepsBeforeIt) {
    auto connection = connect();
    const Value before = parametro("PERCENTUAL_LIMITE_TROCA");
    const Value transportadora = parametro("SEQUENCIAL_TRANSPORTADORA");
    // Checks the data first: if the carrier were already 3, the firstStored check could not tell
    // the two cases apart.
    ASSERT_NE(transportadora, Value(3));
    EXPECT_FALSE(errorText([&] { connection->ExecSQL(GetParam().block); }).empty());
    EXPECT_FALSE(connection->InTransaction());
    // FailureAfterItsOwnCommit expects 3; SecondStatementFails expects the carrier read before the
    // run.
    EXPECT_EQ(parametro("SEQUENCIAL_TRANSPORTADORA"),
              GetParam().firstStored ? Value(3) : transportadora);
    EXPECT_EQ(parametro("PERCENTUAL_LIMITE_TROCA"), before);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, AtomicBlockTest,
    ::testing::Values(
        AtomicBlockCase{"SecondStatementFails",
                        "begin\n"
                        "  UPDATE korva_ven.parametros SET SEQUENCIAL_TRANSPORTADORA = 3 "
                        "WHERE CODIGO_EMPRESA = 1;\n"
                        "  UPDATE korva_ven.parametros SET PERCENTUAL_LIMITE_TROCA = 9.5 "
                        "WHERE CODIGO_EMPRESA = 1;\n"
                        "  UPDATE korva_ven.nao_existe SET X = 1;\n"
                        "end;",
                        false},
        // What the block committed itself stays; only the steps after its COMMIT go.
        AtomicBlockCase{"FailureAfterItsOwnCommit",
                        "begin\n"
                        "  UPDATE korva_ven.parametros SET SEQUENCIAL_TRANSPORTADORA = 3 "
                        "WHERE CODIGO_EMPRESA = 1;\n"
                        "  commit;\n"
                        "  UPDATE korva_ven.parametros SET PERCENTUAL_LIMITE_TROCA = 9.5 "
                        "WHERE CODIGO_EMPRESA = 1;\n"
                        "  UPDATE korva_ven.nao_existe SET X = 1;\n"
                        "end;",
                        true}),
    [](const auto& info) { return std::string(info.param.name); });

// With no COMMIT inside it, the block's update joins the caller's transaction, which stays open.
// The caller's Rollback then brings back the demo carrier 1.
TEST_F(SessionTest, ABlockWithoutCommitStaysInTheCallersTransaction) {
    auto connection = connect();
    connection->StartTransaction();
    connection->ExecSQL(
        "begin UPDATE korva_ven.parametros SET SEQUENCIAL_TRANSPORTADORA = :T "
        "WHERE CODIGO_EMPRESA = 1; end;",
        {{"T", 3}});
    EXPECT_TRUE(connection->InTransaction());
    connection->Rollback();
    EXPECT_EQ(parametro("SEQUENCIAL_TRANSPORTADORA"), Value(1));
}

// --- the engine's messages reach the caller unchanged ---

// The message the driver itself gives for a statement, on a session of its own.
class EngineMessageTest : public DemoDatabaseTest {
  protected:
    // Opens a session directly on the test driver, outside Connection, turns on the role, runs the
    // statement to its end, and returns the error text. The tests then require the Connection path
    // to give exactly this text.
    std::string driverMessage(const std::string& sql) {
        auto direct = findDriver(testsupport::driverDoTeste())
                          ->connect({database_, "ADMIN", passwords_.at("ADMIN"), {}});
        return errorText([&] {
            // The role comes first; without it the schema's objects are missing, as
            // WithoutTheRoleErpTablesAreNotThere shows, and the statement would fail for that
            // reason instead.
            for (const std::string& text :
                 {"SET ROLE KORVA_USER IDENTIFIED BY " + rolePassword(), sql}) {
                auto statement = direct->prepare(text);
                // step is called until it returns false, so an error is caught whether it comes at
                // prepare or while stepping.
                while (statement->step()) {
                }
            }
        });
    }
};

struct MessageCase {
    const char* name;
    const char* sql;     // the statement the driver is asked directly
    const char* marker;  // a part of the engine's text
    // Makes the same statement fail through Connection or Query; its error text must equal the
    // driver's.
    std::function<void(Connection&)> run;
};

void PrintTo(const MessageCase& c, std::ostream* out) {
    *out << c.name;
}

class EngineMessageCaseTest : public EngineMessageTest,
                              public ::testing::WithParamInterface<MessageCase> {};

// The driver's text must contain the marker, so two unrelated failures cannot pass by agreeing.
// The Connection path must then give that text unchanged and leave no transaction open.
TEST_P(EngineMessageCaseTest, IsTheDriversOwnText) {
    const auto& c = GetParam();
    const std::string expected = driverMessage(c.sql);
    ASSERT_NE(expected.find(c.marker), std::string::npos) << expected;
    auto connection = connect("ADMIN");
    const std::string error = errorText([&] { c.run(*connection); });
    EXPECT_EQ(error, expected);
    EXPECT_FALSE(connection->InTransaction());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, EngineMessageCaseTest,
    ::testing::Values(
        MessageCase{"MissingTable", "SELECT X FROM korva_ven.nao_existe",
                    "ORA-00942: a tabela ou view não existe",
                    [](Connection& c) {
                        Query q(&c);
                        q.SetSQLText("SELECT X FROM korva_ven.nao_existe");
                        q.Open();
                    }},
        MessageCase{"DuplicateKeyStatement",
                    "INSERT INTO korva_ven.parametros (CODIGO_EMPRESA) VALUES (1)",
                    "ORA-00001: restrição exclusiva (KORVA_VEN.PK_PARAMETROS) violada",
                    [](Connection& c) {
                        c.ExecSQL("INSERT INTO korva_ven.parametros (CODIGO_EMPRESA) VALUES (:E)",
                                  {{"E", 1}});
                    }},
        MessageCase{"DuplicateKeyApplied",
                    "INSERT INTO korva_ven.parametros (CODIGO_EMPRESA) VALUES (1)",
                    "ORA-00001: restrição exclusiva (KORVA_VEN.PK_PARAMETROS) violada",
                    [](Connection& c) {
                        Query record(&c);
                        // The record opens on company 4, which has no row, and the test appends a
                        // row with key 1, which already exists, so the applied save hits the same
                        // duplicate key as the plain INSERT.
                        openParametrosRecord(record, 4);
                        record.Append();
                        record.FieldByName("CODIGO_EMPRESA").SetAsInteger(1);
                        record.Post();
                        record.ApplyUpdates();
                    }},
        MessageCase{"ReadOnlyObject", "DELETE FROM DBA_JOBS", "ORA-01031",
                    [](Connection& c) { c.ExecSQL("DELETE FROM DBA_JOBS"); }},
        MessageCase{"UndeclaredProcedure", "BEGIN KORVA.PKG_NAO_EXISTE.FAZ; END;", "PLS-00201",
                    [](Connection& c) {
                        // The call to an undeclared package runs through Query::ExecSQL rather
                        // than Open.
                        Query q(&c);
                        q.SetSQLText("BEGIN KORVA.PKG_NAO_EXISTE.FAZ; END;");
                        q.ExecSQL();
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// A description column left written names a column the table lacks: the apply fails with
// the engine's text, rolls back, and keeps the change for another try.
TEST_F(EngineMessageTest, AFailedApplyKeepsTheEnginesTextAndTheChange) {
    const std::string expected = driverMessage(
        "UPDATE korva_ven.parametros SET RAZAO_SOCIAL_TRANSPORTADORA = 'X' "
        "WHERE CODIGO_EMPRESA = 1");
    ASSERT_NE(expected.find("RAZAO_SOCIAL_TRANSPORTADORA"), std::string::npos) << expected;
    auto connection = connect();
    Query record(connection.get());
    openParametrosRecord(record, 1);
    // With the first flag set, the description is sent in the UPDATE, as the expected driver
    // message naming RAZAO_SOCIAL_TRANSPORTADORA shows.
    record.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").SetProviderFlags({true, false, false});
    record.Edit();
    record.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(4.0);
    record.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").SetAsString("X");
    record.Post();

    // The apply fails with the driver's text and leaves no transaction open, so 4.0 is not stored,
    // and the change stays pending.
    EXPECT_EQ(errorText([&] { record.ApplyUpdates(); }), expected);
    EXPECT_FALSE(connection->InTransaction());
    EXPECT_TRUE(record.UpdatesPending());
    EXPECT_EQ(parametro("PERCENTUAL_LIMITE_TROCA"), Value(2.5));

    // Clearing the flags drops the description from the UPDATE, so the retry stores 4.0.
    record.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").SetProviderFlags({false, false, false});
    record.ApplyUpdates();
    EXPECT_EQ(parametro("PERCENTUAL_LIMITE_TROCA"), Value(4.0));
}

}  // namespace
}  // namespace korva::db::integration
