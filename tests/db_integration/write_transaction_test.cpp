// Writing while a list read on demand still has rows to read, and while another session
// writes: the write waits its turn and is never refused at once.
#include <gtest/gtest.h>

#include <string>

#include "db/connection.h"
#include "db/query.h"
#include "demo_session.h"

namespace korva::db::integration {
namespace {

using WriteTransactionTest = DemoDatabaseTest;

// The companies' parameters rows, read one at a time as they are shown.
void openOnDemand(Query& list) {
    list.SetSQLText("SELECT CODIGO_EMPRESA FROM korva_ven.parametros ORDER BY CODIGO_EMPRESA");
    list.FetchOptions().onDemand = true;
    list.FetchOptions().rowsetSize = 1;
    list.Open();
}

TEST_F(WriteTransactionTest, AListWithUnreadRowsDoesNotRefuseTheConnectionsWrite) {
    const int companies = storedValue("SELECT COUNT(*) FROM korva_ven.parametros").toInt();
    ASSERT_GT(companies, 1);
    auto connection = connect("ADMIN");
    Query list(connection.get());
    openOnDemand(list);
    ASSERT_FALSE(list.AllRowsFetched());
    // Another session writes after the list began to read: what the list reads is now older
    // than the database.
    storedExecute(
        "UPDATE korva_ven.parametros SET PERCENTUAL_LIMITE_TROCA = 1 "
        "WHERE CODIGO_EMPRESA = 2");

    EXPECT_EQ(errorText([&] {
                  connection->StartTransaction();
                  connection->ExecSQL(
                      "UPDATE korva_ven.parametros SET "
                      "PERCENTUAL_LIMITE_TROCA = 2 WHERE CODIGO_EMPRESA = 1");
                  connection->Commit();
              }),
              "");
    EXPECT_EQ(parametro("PERCENTUAL_LIMITE_TROCA", 1).toDouble(), 2.0);
    // The list keeps every row, none twice.
    list.Last();
    EXPECT_EQ(list.RecordCount(), companies);
}

TEST_F(WriteTransactionTest, AListOpenedInsideTheTransactionStillReadsOnDemand) {
    auto connection = connect("ADMIN");
    connection->StartTransaction();
    Query list(connection.get());
    openOnDemand(list);
    EXPECT_FALSE(list.AllRowsFetched());
    connection->Rollback();
}

}  // namespace
}  // namespace korva::db::integration
