// The SQL trace on the embedded database. The engine refuses most faulty statements while
// preparing them (a missing table or column, a refused object, a text it cannot translate):
// those are the statements a trace is read for, so they must be in it with their error.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/query.h"
#include "demo_session.h"
#include "sql_capture.h"

namespace korva::db::integration {
namespace {

struct RefusedCase {
    const char* name;
    const char* traced;  // the statement as the trace must show it
    std::function<void(Connection&)> run;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedStatementTest : public DemoDatabaseTest,
                             public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedStatementTest, IsTracedWithTheEnginesError) {
    const auto& c = GetParam();
    auto connection = connect();
    SqlCapture capture(folder_.path() / "trace.sql");
    const std::string error = errorText([&] { c.run(*connection); });
    ASSERT_FALSE(error.empty());
    auto statements = capture.statements();
    // A write in a transaction of its own is rolled back after the refusal.
    while (!statements.empty() && statements.back() == "ROLLBACK") statements.pop_back();
    ASSERT_FALSE(statements.empty());
    EXPECT_EQ(statements.back(), c.traced);
    const std::string text = capture.text();
    const auto errorAt = text.rfind("-- error: " + error + "\n");
    ASSERT_NE(errorAt, std::string::npos) << text;
    EXPECT_GT(errorAt, text.rfind(c.traced)) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Statements, RefusedStatementTest,
    ::testing::Values(
        RefusedCase{"MissingTable", "SELECT X FROM korva_ven.nao_existe",
                    [](Connection& c) {
                        Query q(&c);
                        q.SetSQLText("SELECT X FROM korva_ven.nao_existe");
                        q.Open();
                    }},
        RefusedCase{
            "MissingColumn", "UPDATE korva_ven.parametros SET NAO_HA = :V WHERE CODIGO_EMPRESA = 1",
            [](Connection& c) {
                c.ExecSQL("UPDATE korva_ven.parametros SET NAO_HA = :V WHERE CODIGO_EMPRESA = 1",
                          {{"V", 1}});
            }},
        RefusedCase{"ReadOnlyObject", "DELETE FROM DBA_JOBS",
                    [](Connection& c) { c.ExecSQL("DELETE FROM DBA_JOBS"); }},
        RefusedCase{"GeneratedUpdate",
                    "UPDATE korva_ven.parametros SET RAZAO_SOCIAL_TRANSPORTADORA = :V1 "
                    "WHERE CODIGO_EMPRESA = :K1",
                    [](Connection& c) {
                        Query record(&c);
                        openParametrosRecord(record, 1);
                        record.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").SetInUpdate(true);
                        record.Edit();
                        record.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").SetAsString("X");
                        record.Post();
                        record.ApplyUpdates();
                    }},
        // Refused by the translation: the trace still shows no secret.
        RefusedCase{"MalformedSetRole", "SET ROLE KORVA_USER IDENTIFIED BY *** DE NOVO",
                    [](Connection& c) {
                        c.ExecSQL("SET ROLE KORVA_USER IDENTIFIED BY SEGREDO123 DE NOVO");
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// Where each transaction begins and ends, and who ended it, is in the trace.
TEST_F(DemoDatabaseTest, TransactionsBeginAndEndInTheTrace) {
    auto connection = connect();
    SqlCapture capture(folder_.path() / "trace.sql");
    constexpr const char* kUpdate =
        "UPDATE korva_ven.parametros SET PERCENTUAL_LIMITE_TROCA = 1 WHERE CODIGO_EMPRESA = 1";
    constexpr const char* kBlock = "begin\n  commit;\nend;";
    connection->StartTransaction();
    connection->ExecSQL(kUpdate);
    connection->Commit();
    connection->StartTransaction();
    connection->Rollback();
    connection->StartTransaction();
    connection->ExecSQL(kBlock);  // the block ends the transaction itself
    connection->Commit();
    EXPECT_EQ(capture.statements(),
              (std::vector<std::string>{"BEGIN", kUpdate, "COMMIT", "BEGIN", "ROLLBACK", "BEGIN",
                                        kBlock, "COMMIT"}));
    EXPECT_NE(capture.text().find("BEGIN\n-- translated:\nBEGIN IMMEDIATE\n"), std::string::npos)
        << capture.text();
}

TEST_F(DemoDatabaseTest, ARefusedSetRoleLeavesNoSecretInTheTrace) {
    auto connection = connect();
    SqlCapture capture(folder_.path() / "trace.sql");
    EXPECT_FALSE(errorText([&] {
                     connection->ExecSQL("SET ROLE KORVA_USER IDENTIFIED BY SEGREDO123 DE NOVO");
                 }).empty());
    EXPECT_EQ(capture.text().find("SEGREDO123"), std::string::npos);
}

}  // namespace
}  // namespace korva::db::integration
