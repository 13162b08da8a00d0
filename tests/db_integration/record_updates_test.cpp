// The parameters record through cached updates on the embedded database: what an applied
// change stores, which columns an UPDATE names, and what a rollback leaves.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "db/connection.h"
#include "db/db_errors.h"
#include "db/query.h"
#include "demo_session.h"
#include "sql_capture.h"

namespace korva::db::integration {
namespace {

using RecordUpdatesTest = DemoDatabaseTest;

// --- the round trip, one case per kind of column ---

struct RoundTripCase {
    // Used by PrintTo and by the instantiation's name generator as the test name suffix, so each
    // case needs a distinct name made only of letters, digits and underscores, as gtest requires.
    const char* name;
    // The column of company 1's parameters record that the case edits; more than one case may use
    // the same column, as decimal and cleared both do.
    const char* column;
    // The value written through SetAsVariant; an empty Value() writes a null, which is how the
    // cleared case checks that a null makes the whole trip.
    Value newValue;
    Value before;  // as stored in the demo row of company 1
};

// Lets gtest print a failing case by its name alone, instead of dumping the bytes of a struct that
// holds Value members.
void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << c.name;
}

class RoundTripTest : public DemoDatabaseTest,
                      public ::testing::WithParamInterface<RoundTripCase> {};

// Takes one column through the whole cached-update cycle. Post only records the change, and
// ApplyUpdates then CommitUpdates store it and empty the cache. A reopen reads it back with no
// change logged, and a second connection as another user sees it too.
TEST_P(RoundTripTest, AnAppliedChangeIsStoredAndReadBackAfterReopening) {
    const auto& c = GetParam();
    auto connection = connect();
    Query record(connection.get());
    openParametrosRecord(record, 1);
    // Checks the demo row first: if it no longer held the case's before value, the later checks
    // could pass without any change having been made.
    ASSERT_EQ(record.FieldByName(c.column).AsVariant(), c.before);

    record.Edit();
    record.FieldByName(c.column).SetAsVariant(c.newValue);
    record.Post();
    EXPECT_EQ(parametro(c.column), c.before) << "a post only logs the change";

    record.ApplyUpdates();
    record.CommitUpdates();
    // The test never started a transaction, so the apply must not leave one open; only then can
    // the next check, outside this session, see the stored value.
    EXPECT_FALSE(connection->InTransaction());
    EXPECT_EQ(parametro(c.column), c.newValue);

    record.Close();
    // Reopening reads the row from the database again, so the next check compares the stored value
    // and not the edit still held in the dataset.
    record.Open();
    EXPECT_EQ(record.FieldByName(c.column).AsVariant(), c.newValue);
    // The row read back carries no logged change.
    EXPECT_EQ(record.RowUpdateStatus(), UpdateStatus::Unmodified);

    // A separate connection as ADMIN reads through its own session, which shows the value was
    // committed and not only visible inside the first session.
    auto other = connect("ADMIN");
    Query fresh(other.get());
    openParametrosRecord(fresh, 1);
    EXPECT_EQ(fresh.FieldByName(c.column).AsVariant(), c.newValue);
}

// One case per kind of column, including text with accented characters and a date with a time of
// day. The lambda turns each case's name into the suffix, for example
// ColumnKinds/RoundTripTest.AnAppliedChangeIsStoredAndReadBackAfterReopening/decimal.
INSTANTIATE_TEST_SUITE_P(
    ColumnKinds, RoundTripTest,
    ::testing::Values(
        RoundTripCase{"decimal", "PERCENTUAL_LIMITE_TROCA", Value(7.25), Value(2.5)},
        RoundTripCase{"code", "SEQUENCIAL_TRANSPORTADORA", Value(std::int64_t{3}),
                      Value(std::int64_t{1})},
        RoundTripCase{"flag", "BLOQUEIO_TABELA_PRECO", Value(std::int64_t{1}), Value()},
        RoundTripCase{"text", "OBSERVACAO_CORPO_NOTA", Value("Nota com acentuação: ção"),
                      Value("Mercadoria inspecionada pelo SIF 1234.")},
        RoundTripCase{"date", "DATA_INICIO_CONTROLE_FAT",
                      Value(DateTime::fromParts(2024, 2, 29, 13, 45, 10)), Value()},
        RoundTripCase{"cleared", "PERCENTUAL_LIMITE_TROCA", Value(), Value(2.5)}),
    [](const auto& info) { return std::string(info.param.name); });

// When the caller has started the transaction, ApplyUpdates writes inside it and leaves it open.
// Other sessions see the write only after the caller's Commit, and CommitUpdates then clears the
// cache.
TEST_F(RecordUpdatesTest, ApplyingInTheCallersTransactionStoresAtItsCommit) {
    auto connection = connect();
    Query record(connection.get());
    openParametrosRecord(record, 1);
    connection->StartTransaction();
    record.Edit();
    record.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(8.75);
    record.Post();
    record.ApplyUpdates();
    EXPECT_TRUE(connection->InTransaction());
    EXPECT_EQ(parametro("PERCENTUAL_LIMITE_TROCA"), Value(2.5)) << "not visible before commit";

    connection->Commit();
    // CommitUpdates runs after the connection's Commit; the UpdatesPending check below expects the
    // cache to be empty once both have run.
    record.CommitUpdates();
    EXPECT_EQ(parametro("PERCENTUAL_LIMITE_TROCA"), Value(8.75));
    EXPECT_FALSE(record.UpdatesPending());
}

// --- which columns reach the database ---

TEST_F(RecordUpdatesTest, AnUpdateNamesOnlyTheChangedOwnColumnNeverTheDescription) {
    // Both carriers' names are read from the database before anything is edited, so the test can
    // later show that typing a description rewrote neither row of the carrier table.
    const Value carrier1 = storedValue(
        "SELECT RAZAO_SOCIAL FROM korva_ven.transportadora WHERE SEQUENCIAL_TRANSPORTADORA = 1");
    const Value carrier2 = storedValue(
        "SELECT RAZAO_SOCIAL FROM korva_ven.transportadora WHERE SEQUENCIAL_TRANSPORTADORA = 2");
    auto connection = connect();
    Query record(connection.get());
    openParametrosRecord(record, 1);
    // The record shows carrier 1's name next to its own columns; as the engine-message test in
    // session_test shows, parametros itself has no column by that name.
    ASSERT_EQ(record.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").AsVariant(), carrier1);

    // The capture starts after the open, so the record's SELECT is not among the captured
    // statements and startingWith sees only what the save sent.
    SqlCapture capture(folder_.path() / "trace.sql");
    record.Edit();
    record.FieldByName("SEQUENCIAL_TRANSPORTADORA").SetAsInteger(2);
    record.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").SetAsString("Digitada na tela");
    // Writing back the value the field already held is not a change, so this column must stay out
    // of the UPDATE.
    record.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(2.5);  // the value it had
    record.Post();
    ASSERT_NO_THROW(record.ApplyUpdates());
    record.CommitUpdates();

    // Exactly one UPDATE is sent, naming only the own column that really changed, with :V1 for the
    // new value and :K1 for the key. Both the typed description and the decimal written back
    // unchanged are absent from it.
    EXPECT_EQ(
        capture.startingWith("UPDATE"),
        std::vector<std::string>{"UPDATE korva_ven.parametros SET "
                                 "SEQUENCIAL_TRANSPORTADORA = :V1 WHERE CODIGO_EMPRESA = :K1"});
    EXPECT_EQ(parametro("SEQUENCIAL_TRANSPORTADORA"), Value(2));
    EXPECT_EQ(parametro("PERCENTUAL_LIMITE_TROCA"), Value(2.5));
    // Neither carrier's stored name changed: the typed description was written nowhere.
    EXPECT_EQ(storedValue("SELECT RAZAO_SOCIAL FROM korva_ven.transportadora "
                          "WHERE SEQUENCIAL_TRANSPORTADORA = 1"),
              carrier1);
    EXPECT_EQ(storedValue("SELECT RAZAO_SOCIAL FROM korva_ven.transportadora "
                          "WHERE SEQUENCIAL_TRANSPORTADORA = 2"),
              carrier2);

    // Reopened, the description is the database's again, now of the new carrier.
    record.Close();
    record.Open();
    EXPECT_EQ(record.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").AsVariant(), carrier2);
}

// A record whose only edit is the description logs nothing. ApplyUpdates then sends no statement
// and opens no transaction.
TEST_F(RecordUpdatesTest, AChangedDescriptionAloneSendsNothing) {
    auto connection = connect();
    Query record(connection.get());
    openParametrosRecord(record, 1);
    SqlCapture capture(folder_.path() / "trace.sql");
    record.Edit();
    record.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").SetAsString("Outra");
    record.Post();
    // Post already treats an edit of the description alone as no change, before any apply runs.
    EXPECT_FALSE(record.UpdatesPending());
    record.ApplyUpdates();
    EXPECT_TRUE(capture.statements().empty());
    EXPECT_FALSE(connection->InTransaction());
}

// A stored null read through NVL(x, 'R') shows 'R'; saving the record without touching it,
// or touching it back to 'R', must not store 'R'.
struct NvlCase {
    const char* name;
    // Runs between Edit and Post on company 2's record. A case can use it to change nothing, to
    // change another column, or to write the NVL column itself.
    std::function<void(Query&)> edit;
    Value percentual;  // PERCENTUAL_LIMITE_TROCA stored afterwards
};

void PrintTo(const NvlCase& c, std::ostream* out) {
    *out << c.name;
}

class NvlTest : public DemoDatabaseTest, public ::testing::WithParamInterface<NvlCase> {};

// The two preconditions fix the demo data: company 2 stores null and the record shows 'R'. Both
// connect and openParametrosRecord take company 2, so the row edited is that company's row.
TEST_P(NvlTest, AStoredNullShownThroughNvlStaysNull) {
    const auto& c = GetParam();
    ASSERT_EQ(parametro("TIPO_VALIDACAO_DATA_ENTREGA", 2), Value());
    auto connection = connect("VENDAS", 2);
    Query record(connection.get());
    openParametrosRecord(record, 2);
    ASSERT_EQ(record.FieldByName("TIPO_VALIDACAO_DATA_ENTREGA").AsString(), "R");

    record.Edit();
    c.edit(record);
    record.Post();
    record.ApplyUpdates();
    record.CommitUpdates();

    EXPECT_EQ(parametro("TIPO_VALIDACAO_DATA_ENTREGA", 2), Value());
    EXPECT_EQ(parametro("PERCENTUAL_LIMITE_TROCA", 2), c.percentual);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, NvlTest,
    ::testing::Values(NvlCase{"Untouched", [](Query&) {}, Value()},
                      NvlCase{"AnotherColumnChanged",
                              [](Query& q) {
                                  // Changing another column makes the save send an UPDATE, and
                                  // that UPDATE must still leave the NVL column out.
                                  q.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(1.5);
                              },
                              Value(1.5)},
                      NvlCase{"SetToTheShownValue",
                              [](Query& q) {
                                  // Writing the shown 'R' back matches what the field already
                                  // holds, so it is not a change and the stored null survives. The
                                  // change to 1.5 makes sure an UPDATE is sent at all.
                                  q.FieldByName("TIPO_VALIDACAO_DATA_ENTREGA").SetAsString("R");
                                  q.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(1.5);
                              },
                              Value(1.5)}),
    [](const auto& info) { return std::string(info.param.name); });

// --- rollback ---

struct RollbackCase {
    const char* name;
    // Writes PERCENTUAL_LIMITE_TROCA = 6.5 of company 1 inside the caller's transaction.
    std::function<void(Connection&, Query&)> write;
};

void PrintTo(const RollbackCase& c, std::ostream* out) {
    *out << c.name;
}

class RollbackTest : public DemoDatabaseTest, public ::testing::WithParamInterface<RollbackCase> {};

// Each case writes 6.5 inside a transaction the test started. After Rollback, neither another
// session nor this connection sees that value, and the stored 2.5 remains.
TEST_P(RollbackTest, ARollbackLeavesNothingWritten) {
    auto connection = connect();
    Query record(connection.get());
    openParametrosRecord(record, 1);
    connection->StartTransaction();
    GetParam().write(*connection, record);
    EXPECT_TRUE(connection->InTransaction());
    connection->Rollback();

    EXPECT_FALSE(connection->InTransaction());
    EXPECT_EQ(parametro("PERCENTUAL_LIMITE_TROCA"), Value(2.5));
    // The session itself sees the old value too.
    Query check(connection.get());
    check.SetSQLText(
        "SELECT PERCENTUAL_LIMITE_TROCA FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 1");
    check.Open();
    EXPECT_EQ(check.FieldAt(0).AsVariant(), Value(2.5));
}

// Three routes to the same write: a cache applied inside the caller's transaction, a Post that
// writes at once because caching is off, and a plain statement with parameters.
INSTANTIATE_TEST_SUITE_P(
    Writes, RollbackTest,
    ::testing::Values(
        RollbackCase{"AppliedCache",
                     [](Connection&, Query& record) {
                         record.Edit();
                         record.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(6.5);
                         record.Post();
                         record.ApplyUpdates();
                     }},
        RollbackCase{"PostWithoutCache",
                     [](Connection&, Query& record) {
                         // With cached updates turned off, Post writes the row itself, so this
                         // case needs no ApplyUpdates inside the transaction.
                         record.SetCachedUpdates(false);
                         record.Edit();
                         record.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(6.5);
                         record.Post();
                     }},
        RollbackCase{"Statement",
                     [](Connection& connection, Query&) {
                         connection.ExecSQL(
                             "UPDATE korva_ven.parametros SET PERCENTUAL_LIMITE_TROCA = :P "
                             "WHERE CODIGO_EMPRESA = :E",
                             {{"P", 6.5}, {"E", 1}});
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// Company 4 has no parameters row, as the IsEmpty check asserts. The appended row is applied
// inside the caller's transaction, then rolled back.
TEST_F(RecordUpdatesTest, AnInsertRolledBackLeavesNoRow) {
    auto connection = connect("ADMIN", 4);
    Query record(connection.get());
    openParametrosRecord(record, 4);
    ASSERT_TRUE(record.IsEmpty());
    connection->StartTransaction();
    record.Append();
    record.FieldByName("CODIGO_EMPRESA").SetAsInteger(4);
    record.Post();
    record.ApplyUpdates();
    // Another session cannot see the uncommitted insert, so the count is 0 before the rollback as
    // well as after it.
    EXPECT_EQ(stored("SELECT 1 FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 4").size(), 0u);
    connection->Rollback();
    EXPECT_EQ(stored("SELECT 1 FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 4").size(), 0u);
    // The change is pending again and is stored by the next apply.
    EXPECT_TRUE(record.UpdatesPending());
    // With no transaction started by the caller, this apply and CommitUpdates store the row, so it
    // is then counted once.
    record.ApplyUpdates();
    record.CommitUpdates();
    EXPECT_EQ(stored("SELECT 1 FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 4").size(), 1u);
}

// A new row applied, changed again and deleted before the cache is committed: each apply
// finds the row by what the database holds after the one before.
TEST_F(RecordUpdatesTest, ANewRowCanBeChangedAndDeletedBeforeTheCacheIsCommitted) {
    // The row is inserted, then updated with its own key moving from 4 to 5, then deleted. Each
    // step has its own ApplyUpdates and there is one final CommitUpdates, so each step must reach
    // the row as the previous apply left it.
    auto connection = connect("ADMIN", 4);
    Query record(connection.get());
    openParametrosRecord(record, 4);
    record.Append();
    record.FieldByName("CODIGO_EMPRESA").SetAsInteger(4);
    record.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(1.0);
    record.Post();
    record.ApplyUpdates();
    // The first apply already stores the insert, before CommitUpdates has run.
    EXPECT_EQ(parametro("PERCENTUAL_LIMITE_TROCA", 4), Value(1.0));

    record.Edit();
    record.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(2.0);
    record.FieldByName("CODIGO_EMPRESA").SetAsInteger(5);  // the key itself changes
    record.Post();
    // This UPDATE must find the row by its stored key 4, not the new 5. Afterwards company 5 holds
    // 2.0 and no row has key 4.
    record.ApplyUpdates();
    EXPECT_EQ(parametro("PERCENTUAL_LIMITE_TROCA", 5), Value(2.0));
    EXPECT_EQ(stored("SELECT 1 FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 4").size(), 0u);

    // Delete needs no Post; the apply must find the row by key 5, the value the previous apply
    // stored.
    record.Delete();
    record.ApplyUpdates();
    record.CommitUpdates();
    EXPECT_EQ(stored("SELECT 1 FROM korva_ven.parametros WHERE CODIGO_EMPRESA IN (4, 5)").size(),
              0u);
    // The deleted row is also gone from the dataset, not only from the table.
    EXPECT_TRUE(record.IsEmpty());
}

// Inside the caller's transaction the apply leaves nothing pending. The Rollback, though, puts the
// change back in the cache with 6.5 still in the field, so a later apply stores it.
TEST_F(RecordUpdatesTest, ARolledBackApplyIsPendingAgainAndAppliesLater) {
    auto connection = connect();
    Query record(connection.get());
    openParametrosRecord(record, 1);
    connection->StartTransaction();
    record.Edit();
    record.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(6.5);
    record.Post();
    record.ApplyUpdates();
    EXPECT_FALSE(record.UpdatesPending());
    connection->Rollback();
    EXPECT_TRUE(record.UpdatesPending());
    EXPECT_EQ(record.FieldByName("PERCENTUAL_LIMITE_TROCA").AsFloat(), 6.5);

    record.ApplyUpdates();
    record.CommitUpdates();
    EXPECT_EQ(parametro("PERCENTUAL_LIMITE_TROCA"), Value(6.5));
}

// A grid's cache of several rows is applied as a whole: a row the engine refuses undoes the
// rows written before it, and the corrected cache applies in full.
TEST_F(RecordUpdatesTest, AFailedRowUndoesTheRowsAppliedBeforeIt) {
    auto connection = connect();
    Query grid(connection.get());
    grid.SetSQLText(
        "SELECT ID_PARAMETROS_FORNECEDOR_UF, CODIGO_EMPRESA, UF, CODIGO_FORNECEDOR\n"
        "  FROM korva_ven.parametros_fornecedor_uf WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        " ORDER BY ID_PARAMETROS_FORNECEDOR_UF");
    // Cached updates are on and KeyFields names the id column, so each cached statement finds its
    // row by that id alone.
    grid.SetCachedUpdates(true);
    grid.UpdateOptions().KeyFields = "ID_PARAMETROS_FORNECEDOR_UF";
    grid.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
    grid.Open();
    // Company 1 has two rows. The edit goes to the first, id 1 as the later check shows, and then
    // a new row with id 3 is appended.
    ASSERT_EQ(grid.RecordCount(), 2);
    grid.Edit();
    grid.FieldByName("CODIGO_FORNECEDOR").SetAsInteger(2);
    grid.Post();
    grid.Append();
    grid.FieldByName("ID_PARAMETROS_FORNECEDOR_UF").SetAsInteger(3);  // company 3's row has it
    grid.FieldByName("CODIGO_EMPRESA").SetAsInteger(1);
    grid.FieldByName("UF").SetAsString("SP");
    grid.Post();

    // The insert of id 3 clashes with company 3's row, so the whole apply fails. Its transaction
    // is ended, row 1 keeps supplier 1, and both changes stay logged.
    EXPECT_NE(errorText([&] { grid.ApplyUpdates(); }), "");
    EXPECT_FALSE(connection->InTransaction());
    const std::string firstRow =
        "SELECT CODIGO_FORNECEDOR FROM korva_ven.parametros_fornecedor_uf "
        "WHERE ID_PARAMETROS_FORNECEDOR_UF = 1";
    EXPECT_EQ(storedValue(firstRow), Value(1));
    // Two logged changes: the edited row and the appended row.
    EXPECT_EQ(grid.ChangeCount(), 2);

    // The current row is still the appended one, so this edit gives it the free id 10. The retry
    // then applies both logged changes in full.
    grid.Edit();
    grid.FieldByName("ID_PARAMETROS_FORNECEDOR_UF").SetAsInteger(10);
    grid.Post();
    grid.ApplyUpdates();
    grid.CommitUpdates();
    EXPECT_EQ(storedValue(firstRow), Value(2));
    EXPECT_EQ(storedValue("SELECT UF FROM korva_ven.parametros_fornecedor_uf "
                          "WHERE ID_PARAMETROS_FORNECEDOR_UF = 10"),
              Value("SP"));
    // Company 3's row with id 3 is untouched by either attempt.
    EXPECT_EQ(storedValue("SELECT CODIGO_EMPRESA FROM korva_ven.parametros_fornecedor_uf "
                          "WHERE ID_PARAMETROS_FORNECEDOR_UF = 3"),
              Value(3));
}

// --- two sessions on the same row ---

struct TwoSessionsCase {
    const char* name;
    // When false, each session writes at Post and the test skips ApplyUpdates.
    bool cached;
    const char* secondColumn;  // the first session changes PERCENTUAL_LIMITE_TROCA to 9.5
    // Written by the second session into secondColumn, after the first session's save is stored.
    Value secondValue;
    Value percentual;  // stored at the end
    Value carrier;     // SEQUENCIAL_TRANSPORTADORA stored at the end
};

void PrintTo(const TwoSessionsCase& c, std::ostream* out) {
    *out << c.name;
}

class TwoSessionsTest : public DemoDatabaseTest,
                        public ::testing::WithParamInterface<TwoSessionsCase> {};

// Both records are read before either save, so b still holds 2.5. b's save must send only the
// column b changed: a's 9.5 survives unless b changed that same column, in which case the later
// save wins.
TEST_P(TwoSessionsTest, TheSecondSaveOverwritesOnlyWhatItChanged) {
    const auto& c = GetParam();
    auto first = connect("VENDAS");
    auto second = connect("ADMIN");
    Query a(first.get());
    Query b(second.get());
    openParametrosRecord(a, 1);
    openParametrosRecord(b, 1);  // read before the first session saves
    a.SetCachedUpdates(c.cached);
    b.SetCachedUpdates(c.cached);

    a.Edit();
    a.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(9.5);
    a.Post();
    // Without caching, Post has already written, so only the cached cases apply.
    if (c.cached) a.ApplyUpdates();

    ASSERT_EQ(b.FieldByName("PERCENTUAL_LIMITE_TROCA").AsFloat(), 2.5);  // b's copy is stale
    b.Edit();
    b.FieldByName(c.secondColumn).SetAsVariant(c.secondValue);
    b.Post();
    if (c.cached) b.ApplyUpdates();

    EXPECT_EQ(parametro("PERCENTUAL_LIMITE_TROCA"), c.percentual);
    EXPECT_EQ(parametro("SEQUENCIAL_TRANSPORTADORA"), c.carrier);
}

// In SameColumnLastWins, a stores 9.5, then b, still showing 2.5, stores 4.0 in the same column.
// The end holds 4.0, and the carrier stays 1 because neither session changed it.
INSTANTIATE_TEST_SUITE_P(
    Columns, TwoSessionsTest,
    ::testing::Values(TwoSessionsCase{"OtherColumnCached", true, "SEQUENCIAL_TRANSPORTADORA",
                                      Value(3), Value(9.5), Value(3)},
                      TwoSessionsCase{"OtherColumnDirect", false, "SEQUENCIAL_TRANSPORTADORA",
                                      Value(3), Value(9.5), Value(3)},
                      TwoSessionsCase{"SameColumnLastWins", true, "PERCENTUAL_LIMITE_TROCA",
                                      Value(4.0), Value(4.0), Value(1)}),
    [](const auto& info) { return std::string(info.param.name); });

// Another session creates the row before the open and deletes it after, so the record holds a row
// that no longer exists. Applying its edit must fail with the conflict message, leave no
// transaction open and keep the change pending.
TEST_F(RecordUpdatesTest, ARowDeletedByAnotherSessionIsAConflict) {
    storedExecute("INSERT INTO korva_ven.parametros (CODIGO_EMPRESA) VALUES (4)");
    auto first = connect("ADMIN", 4);
    Query record(first.get());
    openParametrosRecord(record, 4);
    storedExecute("DELETE FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 4");

    record.Edit();
    record.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(1.0);
    record.Post();
    EXPECT_EQ(errorText([&] { record.ApplyUpdates(); }), UpdateConflictError::kMessage);
    EXPECT_FALSE(first->InTransaction());
    EXPECT_TRUE(record.UpdatesPending());
}

}  // namespace
}  // namespace korva::db::integration
