/*
 * Tests the query's cached updates against the fixture's fake database. Post only logs a change.
 * ApplyUpdates turns the log into UPDATE, INSERT and DELETE statements that find rows by the
 * values as read. CommitUpdates makes the values current, and CancelUpdates puts the rows back.
 * The fake's state records each statement with its binds, counts begins, commits and rollbacks,
 * and can be set to affect no rows or to throw. Other tests cover DeleteAndApply, writing without
 * the cache, duplicate columns and consult mode.
 */
#include <gtest/gtest.h>

#include <functional>

#include "db/abort.h"
#include "db/db_errors.h"
#include "db_fixture.h"

namespace korva::db::testing {
namespace {

// Every test here starts with the cached query opened, so each change waits in the log until
// ApplyUpdates.
class CachedUpdatesTest : public DbFixture {
  protected:
    void SetUp() override {
        DbFixture::SetUp();
        openCachedRecordQuery();
    }
    // Edits one field of the first row (CODIGO_EMPRESA 1, PERCENTUAL_LIMITE_TROCA 2.5 as read) and
    // posts it; nothing reaches the database.
    void editFirst(const char* field, const Value& value) {
        query.First();
        query.Edit();
        query.FieldByName(field).SetAsVariant(value);
        query.Post();
    }
};

// Post alone executes nothing; it only marks the row Modified and leaves it waiting for
// ApplyUpdates.
TEST_F(CachedUpdatesTest, PostOnlyLogsTheChange) {
    editFirst("PERCENTUAL_LIMITE_TROCA", 3.5);
    EXPECT_TRUE(state->executed.empty());
    EXPECT_TRUE(query.UpdatesPending());
    EXPECT_EQ(query.RowUpdateStatus(), UpdateStatus::Modified);
}

// RAZAO_SOCIAL is not a written column, so SET names only the other two fields. K1 is bound to the
// key as read, 1, not the new 11, so the row is found even though its key changes. Outside a
// transaction, ApplyUpdates opens and commits its own: one begin, one commit.
TEST_F(CachedUpdatesTest, UpdateNamesOnlyChangedWrittenColumnsAndFindsTheRowByItsOldKey) {
    query.First();
    query.Edit();
    query.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(3.5);
    query.FieldByName("RAZAO_SOCIAL").SetAsString("Outra descricao");  // not written
    query.FieldByName("CODIGO_EMPRESA").SetAsInteger(11);
    query.Post();
    query.ApplyUpdates();
    const auto updates = state->startingWith("UPDATE");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].sql,
              "UPDATE korva_ven.parametros SET CODIGO_EMPRESA = :V1, PERCENTUAL_LIMITE_TROCA = "
              ":V2 WHERE CODIGO_EMPRESA = :K1");
    EXPECT_EQ(updates[0].bind("V1"), Value(11));
    EXPECT_EQ(updates[0].bind("V2"), Value(3.5));
    EXPECT_EQ(updates[0].bind("K1"), Value(1));
    EXPECT_EQ(state->begins, 1);
    EXPECT_EQ(state->commits, 1);
}

// Writing back the value already read (10.0 in the last row) leaves nothing pending, so no
// statement is sent and no transaction is opened.
TEST_F(CachedUpdatesTest, AValueReadThroughNvlIsNoChange) {
    // Row 3 holds a stored null that the query showed as 'R'... here the fake delivers the
    // NVL result directly; saving it untouched must not write it back.
    query.Last();
    query.Edit();
    query.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(10.0);  // same value
    query.Post();
    EXPECT_FALSE(query.UpdatesPending());
    query.ApplyUpdates();
    EXPECT_TRUE(state->executed.empty());
    EXPECT_EQ(state->begins, 0);
}

// An edit of only a description column logs nothing to write. In the insert, the description is
// left out along with the null columns, which leaves only CODIGO_EMPRESA.
TEST_F(CachedUpdatesTest, DescriptionColumnsNeverReachTheDatabase) {
    editFirst("RAZAO_SOCIAL", Value("Nova razao"));
    query.ApplyUpdates();
    EXPECT_TRUE(state->executed.empty());
    query.Append();
    query.FieldByName("CODIGO_EMPRESA").SetAsInteger(5);
    query.FieldByName("RAZAO_SOCIAL").SetAsString("Descricao");
    query.Post();
    query.ApplyUpdates();
    const auto inserts = state->startingWith("INSERT");
    ASSERT_EQ(inserts.size(), 1u);
    EXPECT_EQ(inserts[0].sql,
              "INSERT INTO korva_ven.parametros (CODIGO_EMPRESA) VALUES (:V1)");  // nulls omitted
    EXPECT_EQ(inserts[0].bind("V1"), Value(5));
}

// The insert runs before the delete. The text "1,25" is bound as the number 1.25, and the deleted
// first row is found by its key, 1.
TEST_F(CachedUpdatesTest, InsertAndDeleteForms) {
    query.Append();
    query.FieldByName("CODIGO_EMPRESA").SetAsInteger(6);
    query.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsString("1,25");
    query.FieldByName("TIPO_VALIDACAO_DATA_ENTREGA").SetAsString("C");
    query.Post();
    query.First();
    query.Delete();
    query.ApplyUpdates();
    ASSERT_EQ(state->executed.size(), 2u);
    EXPECT_EQ(state->executed[0].sql,
              "INSERT INTO korva_ven.parametros (CODIGO_EMPRESA, PERCENTUAL_LIMITE_TROCA, "
              "TIPO_VALIDACAO_DATA_ENTREGA) VALUES (:V1, :V2, :V3)");
    EXPECT_EQ(state->executed[0].bind("V2"), Value(1.25));
    EXPECT_EQ(state->executed[1].sql,
              "DELETE FROM korva_ven.parametros WHERE CODIGO_EMPRESA = :K1");
    EXPECT_EQ(state->executed[1].bind("K1"), Value(1));
}

// KeyFields is a list separated by semicolons; each name becomes a K bind, and the binds are
// joined by AND.
TEST_F(CachedUpdatesTest, KeyFieldsOptionAndWhereFallback) {
    query.UpdateOptions().KeyFields = "CODIGO_EMPRESA;TIPO_VALIDACAO_DATA_ENTREGA";
    editFirst("PERCENTUAL_LIMITE_TROCA", 1.0);
    query.ApplyUpdates();
    EXPECT_EQ(state->executed.back().sql,
              "UPDATE korva_ven.parametros SET PERCENTUAL_LIMITE_TROCA = :V1 WHERE "
              "CODIGO_EMPRESA = :K1 AND TIPO_VALIDACAO_DATA_ENTREGA = :K2");
    query.CommitUpdates();

    // Without any key, every InWhere column identifies the row; a null compares with IS NULL.
    query.UpdateOptions().KeyFields.clear();
    // Every field keeps its InUpdate flag and is made InWhere; RAZAO_SOCIAL is then taken out. The
    // WHERE therefore uses the last row's other three columns, and its null
    // TIPO_VALIDACAO_DATA_ENTREGA becomes IS NULL.
    for (Field* f : query.Fields()) f->SetProviderFlags({f->InUpdate(), true, false});
    query.FieldByName("RAZAO_SOCIAL").SetInWhere(false);
    query.Last();
    query.Delete();
    query.ApplyUpdates();
    EXPECT_EQ(state->executed.back().sql,
              "DELETE FROM korva_ven.parametros WHERE CODIGO_EMPRESA = :K1 AND "
              "PERCENTUAL_LIMITE_TROCA = :K2 AND TIPO_VALIDACAO_DATA_ENTREGA IS NULL");
}

// A statement that affects no row counts as a conflict. The transaction is rolled back and the log
// is kept, so the same ApplyUpdates succeeds once the row is found.
TEST_F(CachedUpdatesTest, ZeroRowsAffectedIsAConflictAndKeepsTheLog) {
    editFirst("PERCENTUAL_LIMITE_TROCA", 4.0);
    state->defaultRowsAffected = 0;
    try {
        query.ApplyUpdates();
        FAIL();
    } catch (const UpdateConflictError& e) {
        EXPECT_STREQ(e.what(), "Registro não encontrado ou alterado por outro usuário");
    }
    EXPECT_EQ(state->rollbacks, 1);
    EXPECT_TRUE(query.UpdatesPending());
    state->defaultRowsAffected = 1;
    query.ApplyUpdates();
    EXPECT_FALSE(query.UpdatesPending());
}

// The database's own exception reaches the caller with its text unchanged, and the change stays
// pending for another try.
TEST_F(CachedUpdatesTest, DatabaseErrorsReachTheCallerUnchanged) {
    editFirst("PERCENTUAL_LIMITE_TROCA", 4.0);
    state->onExecute = [](const Executed&) -> std::int64_t {
        throw DatabaseError("ORA-02291: integrity constraint violated");
    };
    try {
        query.ApplyUpdates();
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "ORA-02291: integrity constraint violated");
    }
    EXPECT_TRUE(query.UpdatesPending());
}

// Inside the caller's transaction, ApplyUpdates does not commit. The caller's Rollback makes the
// applied change pending again, so it is sent again in the next transaction. Only after Commit
// does CommitUpdates empty the log (ChangeCount 0).
TEST_F(CachedUpdatesTest, ApplyJoinsTheCallersTransactionAndItsRollbackRestoresTheLog) {
    editFirst("PERCENTUAL_LIMITE_TROCA", 4.0);
    connection.StartTransaction();
    query.ApplyUpdates();
    EXPECT_FALSE(query.UpdatesPending());
    EXPECT_EQ(state->commits, 0);  // the caller commits
    connection.Rollback();
    EXPECT_TRUE(query.UpdatesPending());  // nothing written: the change is still to send
    state->executed.clear();
    connection.StartTransaction();
    query.ApplyUpdates();
    connection.Commit();
    query.CommitUpdates();
    EXPECT_EQ(state->startingWith("UPDATE").size(), 1u);
    EXPECT_FALSE(query.UpdatesPending());
    EXPECT_EQ(query.ChangeCount(), 0);
}

// A second ApplyUpdates before CommitUpdates does not send the insert again. A later edit of the
// same row becomes an UPDATE keyed by the inserted value, 6.
TEST_F(CachedUpdatesTest, AnInsertAppliedTwiceIsSentOnce) {
    query.Append();
    query.FieldByName("CODIGO_EMPRESA").SetAsInteger(6);
    query.Post();
    query.ApplyUpdates();
    query.ApplyUpdates();
    EXPECT_EQ(state->startingWith("INSERT").size(), 1u);
    // Edited again before the cache is committed: now an UPDATE against what was inserted.
    query.Edit();
    query.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(2);
    query.Post();
    query.ApplyUpdates();
    ASSERT_EQ(state->startingWith("UPDATE").size(), 1u);
    EXPECT_EQ(state->startingWith("UPDATE")[0].bind("K1"), Value(6));
}

// CancelUpdates undoes the edit (back to 2.5), drops the appended row 6 and brings back the
// deleted row 2, in order 1, 2, 3, without executing anything. RecordCount is 3 before the cancel
// as well, because one row was added and one removed.
TEST_F(CachedUpdatesTest, CancelUpdatesRestoresEveryRow) {
    editFirst("PERCENTUAL_LIMITE_TROCA", 9.0);
    query.Append();
    query.FieldByName("CODIGO_EMPRESA").SetAsInteger(6);
    query.Post();
    query.Locate("CODIGO_EMPRESA", 2);
    query.Delete();
    EXPECT_EQ(query.RecordCount(), 3);
    query.CancelUpdates();
    EXPECT_FALSE(query.UpdatesPending());
    EXPECT_EQ(query.RecordCount(), 3);
    std::vector<std::int64_t> codes;
    for (query.First(); !query.Eof(); query.Next()) {
        codes.push_back(query.FieldByName("CODIGO_EMPRESA").AsInteger());
    }
    EXPECT_EQ(codes, (std::vector<std::int64_t>{1, 2, 3}));
    query.First();
    EXPECT_EQ(query.FieldByName("PERCENTUAL_LIMITE_TROCA").AsFloat(), 2.5);
    EXPECT_TRUE(state->executed.empty());
}

// After CommitUpdates the applied 9.0 becomes the old value and the row is Unmodified, so
// CancelUpdates has nothing to undo.
TEST_F(CachedUpdatesTest, CommitUpdatesMakesValuesCurrent) {
    editFirst("PERCENTUAL_LIMITE_TROCA", 9.0);
    query.ApplyUpdates();
    query.CommitUpdates();
    EXPECT_EQ(query.FieldByName("PERCENTUAL_LIMITE_TROCA").OldValue(), Value(9.0));
    EXPECT_EQ(query.RowUpdateStatus(), UpdateStatus::Unmodified);
    query.CancelUpdates();
    EXPECT_EQ(query.FieldByName("PERCENTUAL_LIMITE_TROCA").AsFloat(), 9.0);
}

// After a failed apply the first change stays logged. Editing again keeps the old value from the
// first read, 2.5, so the next UPDATE carries both changes and still finds the row by key 1.
TEST_F(CachedUpdatesTest, EditAfterAFailedSaveKeepsTheOriginalOldValues) {
    editFirst("PERCENTUAL_LIMITE_TROCA", 4.0);
    state->defaultRowsAffected = 0;
    EXPECT_THROW(query.ApplyUpdates(), UpdateConflictError);
    state->defaultRowsAffected = 1;
    query.Edit();  // the form goes back to editing after a failed save
    query.FieldByName("TIPO_VALIDACAO_DATA_ENTREGA").SetAsString("C");
    query.Post();
    EXPECT_EQ(query.FieldByName("PERCENTUAL_LIMITE_TROCA").OldValue(), Value(2.5));
    state->executed.clear();
    query.ApplyUpdates();
    ASSERT_EQ(state->executed.size(), 1u);
    EXPECT_EQ(state->executed[0].sql,
              "UPDATE korva_ven.parametros SET PERCENTUAL_LIMITE_TROCA = :V1, "
              "TIPO_VALIDACAO_DATA_ENTREGA = :V2 WHERE CODIGO_EMPRESA = :K1");
}

// Deleting a row that was appended but never applied removes it from the log, so there is nothing
// to send.
TEST_F(CachedUpdatesTest, DeletingAnUnwrittenInsertSendsNothing) {
    query.Append();
    query.FieldByName("CODIGO_EMPRESA").SetAsInteger(6);
    query.Post();
    query.Delete();
    EXPECT_FALSE(query.UpdatesPending());
    EXPECT_EQ(query.ChangeCount(), 0);
    query.ApplyUpdates();
    EXPECT_TRUE(state->executed.empty());
}

// Empty text is stored as null and reads back as "", and it is bound as null in the UPDATE.
TEST_F(CachedUpdatesTest, EmptyTextIsStoredAndBoundAsNull) {
    query.First();
    query.Edit();
    query.FieldByName("TIPO_VALIDACAO_DATA_ENTREGA").SetAsString("");
    EXPECT_TRUE(query.FieldByName("TIPO_VALIDACAO_DATA_ENTREGA").IsNull());
    EXPECT_EQ(query.FieldByName("TIPO_VALIDACAO_DATA_ENTREGA").AsString(), "");
    query.Post();
    query.ApplyUpdates();
    EXPECT_TRUE(state->executed.back().bind("V1").isNull());
}

// --- a deletion written at once beside the cache -------------------------------------------

TEST_F(CachedUpdatesTest, DeleteAndApplyWritesTheDeletionAloneAndLogsNothing) {
    // DeleteAndApply writes and commits the deletion of row 2 at once, while the edit of row 1
    // stays in the log as the only change. ApplyUpdates does not send the deletion again, and
    // CancelUpdates does not bring the row back.
    editFirst("PERCENTUAL_LIMITE_TROCA", 9.0);  // another pending change stays pending
    query.Locate("CODIGO_EMPRESA", 2);
    query.DeleteAndApply();
    ASSERT_EQ(state->executed.size(), 1u);
    EXPECT_EQ(state->executed[0].sql,
              "DELETE FROM korva_ven.parametros WHERE CODIGO_EMPRESA = :K1");
    EXPECT_EQ(state->executed[0].bind("K1"), Value(2));
    EXPECT_EQ(state->commits, 1);
    EXPECT_EQ(query.RecordCount(), 2);
    EXPECT_FALSE(query.Locate("CODIGO_EMPRESA", 2));
    EXPECT_EQ(query.ChangeCount(), 1);
    // The pending edit is written later, and the deletion is not sent again.
    state->executed.clear();
    query.ApplyUpdates();
    ASSERT_EQ(state->executed.size(), 1u);
    EXPECT_EQ(state->startingWith("UPDATE").size(), 1u);
    // Nothing of the deleted row comes back when the cache is cancelled.
    query.CancelUpdates();
    EXPECT_EQ(query.RecordCount(), 2);
}

// A failed immediate delete is rolled back. The row stays in place, in Browse and Unmodified, with
// nothing logged, so a later ApplyUpdates sends only the new edit.
TEST_F(CachedUpdatesTest, AFailedDeleteAndApplyLeavesTheRowInPlaceAndNothingPending) {
    query.Locate("CODIGO_EMPRESA", 2);
    state->onExecute = [](const Executed&) -> std::int64_t {
        throw DatabaseError("ORA-02292: integrity constraint violated - child record found");
    };
    try {
        query.DeleteAndApply();
        FAIL() << "a deleção falha";
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "ORA-02292: integrity constraint violated - child record found");
    }
    EXPECT_EQ(state->rollbacks, 1);
    EXPECT_EQ(query.RecordCount(), 3);
    EXPECT_EQ(query.FieldByName("CODIGO_EMPRESA").AsInteger(), 2);
    EXPECT_EQ(query.State(), DataSetState::Browse);
    EXPECT_EQ(query.RowUpdateStatus(), UpdateStatus::Unmodified);
    EXPECT_FALSE(query.UpdatesPending());
    EXPECT_EQ(query.ChangeCount(), 0);
    // A later change of another row sends only that change.
    state->onExecute = nullptr;
    state->executed.clear();
    editFirst("PERCENTUAL_LIMITE_TROCA", 9.0);
    query.ApplyUpdates();
    ASSERT_EQ(state->executed.size(), 1u);
    EXPECT_EQ(state->startingWith("UPDATE").size(), 1u);
}

// The edited key 11 was never written, so the delete finds the row by the key as read, 1. The
// pending edit of that row is dropped along with it (ChangeCount 0).
TEST_F(CachedUpdatesTest, DeleteAndApplyFindsAnEditedRowByTheKeyTheDatabaseHolds) {
    editFirst("CODIGO_EMPRESA", 11);  // not applied: the database still holds 1
    query.First();
    query.DeleteAndApply();
    ASSERT_EQ(state->executed.size(), 1u);
    EXPECT_EQ(state->executed[0].bind("K1"), Value(1));
    EXPECT_EQ(query.ChangeCount(), 0);
    EXPECT_FALSE(query.UpdatesPending());
}

// Row 6 exists only in the cache, so deleting it sends nothing and leaves the three rows that were
// read.
TEST_F(CachedUpdatesTest, DeleteAndApplyOfAnUnwrittenInsertSendsNothing) {
    query.Append();
    query.FieldByName("CODIGO_EMPRESA").SetAsInteger(6);
    query.Post();
    query.DeleteAndApply();
    EXPECT_TRUE(state->executed.empty());
    EXPECT_EQ(query.ChangeCount(), 0);
    EXPECT_EQ(query.RecordCount(), 3);
}

// Inside the caller's transaction the deletion is not committed, and the transaction stays open
// for the caller.
TEST_F(CachedUpdatesTest, DeleteAndApplyJoinsTheCallersTransactionWithoutCommittingIt) {
    connection.StartTransaction();
    query.First();
    query.DeleteAndApply();
    EXPECT_EQ(state->commits, 0);
    EXPECT_TRUE(connection.InTransaction());
    connection.Commit();
    EXPECT_EQ(query.ChangeCount(), 0);
}

class WriteAtOnceTest : public DbFixture {};

// Without cached updates, Post writes and commits at once; RAZAO_SOCIAL was excluded from writing
// first by SetInUpdate(false). Delete is also written at once, which leaves two rows.
TEST_F(WriteAtOnceTest, WithoutCachePostAndDeleteWriteAtOnce) {
    query.UpdateOptions().KeyFields = "CODIGO_EMPRESA";
    query.Open();
    query.FieldByName("RAZAO_SOCIAL").SetInUpdate(false);
    state->executed.clear();
    query.Edit();
    query.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(1);
    query.Post();
    ASSERT_EQ(state->executed.size(), 1u);
    EXPECT_EQ(state->executed[0].sql,
              "UPDATE KORVA_VEN.PARAMETROS SET PERCENTUAL_LIMITE_TROCA = :V1 WHERE "
              "CODIGO_EMPRESA = :K1");  // table taken from the FROM clause
    EXPECT_EQ(state->commits, 1);
    EXPECT_FALSE(query.UpdatesPending());
    query.Delete();
    EXPECT_EQ(state->startingWith("DELETE").size(), 1u);
    EXPECT_EQ(query.RecordCount(), 2);
}

// A write that affects no row is rolled back. The record stays in Edit with the typed value 1, so
// it can be retried or cancelled. A Delete that finds no row throws the same error and keeps all
// three rows.
TEST_F(WriteAtOnceTest, AFailedWriteLeavesTheRecordInEditing) {
    query.UpdateOptions().KeyFields = "CODIGO_EMPRESA";
    query.Open();
    query.FieldByName("RAZAO_SOCIAL").SetInUpdate(false);
    state->defaultRowsAffected = 0;
    query.Edit();
    query.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(1);
    EXPECT_THROW(query.Post(), UpdateConflictError);
    EXPECT_EQ(query.State(), DataSetState::Edit);
    EXPECT_EQ(query.FieldByName("PERCENTUAL_LIMITE_TROCA").AsFloat(), 1);
    EXPECT_EQ(state->rollbacks, 1);
    query.Cancel();
    EXPECT_THROW(query.Delete(), UpdateConflictError);
    EXPECT_EQ(query.RecordCount(), 3);
}

// The second column with the same name is renamed PERMISSAO_1 and excluded from writing. So
// although both columns change, the UPDATE sets only the first PERMISSAO.
TEST_F(WriteAtOnceTest, ADuplicateColumnIsNeverWritten) {
    state->results.clear();
    state->addResult("FROM korva_ven.parametros",
                     {{column("CODIGO_EMPRESA", "NUMBER(10)"), column("PERMISSAO", "NUMBER(1)"),
                       column("PERMISSAO", "NUMBER(1)")},
                      {{Value(1), Value(0), Value(0)}}});
    query.SetCachedUpdates(true);
    query.UpdateOptions().KeyFields = "CODIGO_EMPRESA";
    query.Open();
    EXPECT_EQ(query.Fields()[2]->FieldName(), "PERMISSAO_1");
    EXPECT_FALSE(query.Fields()[2]->InUpdate());
    query.Edit();
    query.FieldByName("PERMISSAO_1").SetAsInteger(1);
    query.FieldByName("PERMISSAO").SetAsInteger(1);
    query.Post();
    query.ApplyUpdates();
    EXPECT_EQ(state->startingWith("UPDATE").back().sql,
              "UPDATE KORVA_VEN.PARAMETROS SET PERMISSAO = :V1 WHERE CODIGO_EMPRESA = :K1");
}

// Consult mode: every way of writing stops with the silent abort, leaves the query as it was
// and sends nothing; a change made before the mode began is neither posted nor applied; the
// scope gives the connection back as it found it.
TEST_F(CachedUpdatesTest, InConsultModeNothingIsEditedPostedDeletedOrApplied) {
    // This edit starts before consult mode and is left unposted when the mode begins.
    query.First();
    query.Edit();
    query.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(7.0);
    {
        // For as long as the scope lives, every query on this connection reports ConsultMode.
        ConsultScope consulta(connection, true);
        EXPECT_TRUE(query.ConsultMode());
        // Post, a field write and ApplyUpdates are all refused with SilentAbort, and the edit
        // stays open with 7.0. Cancel still works and brings back 2.5.
        EXPECT_THROW(query.Post(), SilentAbort);
        EXPECT_EQ(query.State(), DataSetState::Edit);
        EXPECT_THROW(query.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(8.0), SilentAbort);
        EXPECT_EQ(query.FieldByName("PERCENTUAL_LIMITE_TROCA").AsFloat(), 7.0);
        EXPECT_THROW(query.ApplyUpdates(), SilentAbort);
        query.Cancel();
        EXPECT_EQ(query.FieldByName("PERCENTUAL_LIMITE_TROCA").AsFloat(), 2.5);

        const struct {
            const char* acao;
            std::function<void()> faz;
        } escritas[] = {
            {"Edit", [&] { query.Edit(); }},
            {"Insert", [&] { query.Insert(); }},
            {"Append", [&] { query.Append(); }},
            {"Delete", [&] { query.Delete(); }},
        };
        // Each way of starting a write is refused and leaves the query in Browse with its three
        // rows.
        for (const auto& escrita : escritas) {
            EXPECT_THROW(escrita.faz(), SilentAbort) << escrita.acao;
            EXPECT_EQ(query.State(), DataSetState::Browse) << escrita.acao;
            EXPECT_EQ(query.RecordCount(), 3) << escrita.acao;
        }
        {
            // A dialog of a read-only form keeps the mode when it ends.
            ConsultScope dialogo(connection, false);
            EXPECT_TRUE(query.ConsultMode());
        }
        EXPECT_TRUE(query.ConsultMode());
        // ApplyUpdates is only refused when there is something to write.
        query.ApplyUpdates();  // nothing pending: nothing to refuse
    }
    // Closing the outer scope ends the mode. Nothing done inside it sent a statement or opened a
    // transaction.
    EXPECT_FALSE(query.ConsultMode());
    EXPECT_FALSE(query.UpdatesPending());
    EXPECT_TRUE(state->executed.empty());
    EXPECT_EQ(state->begins, 0);

    // Once the mode has ended, edits are posted and applied as usual.
    editFirst("PERCENTUAL_LIMITE_TROCA", 3.5);
    query.ApplyUpdates();
    EXPECT_EQ(state->startingWith("UPDATE").size(), 1u);
}

}  // namespace
}  // namespace korva::db::testing
