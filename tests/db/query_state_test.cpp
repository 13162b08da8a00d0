/*
 * Exercises the query's dataset state machine over the fake driver through DbFixture, whose query
 * reads three rows of korva_ven.parametros with codes 1, 2 and 3. Tests cover opening and
 * navigation, Locate and bookmarks, the order of before/after events, state transitions, the
 * implicit post or cancel when scrolling, a silent Abort in each before-event, required fields,
 * field events and display text. Several tests turn on cached updates so that posts stay pending
 * instead of reaching the driver.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/abort.h"
#include "db/db_errors.h"
#include "db_fixture.h"

namespace korva::db::testing {
namespace {

class QueryStateTest : public DbFixture {
  protected:
    // Records the events in the order they fire.
    void recordEvents() {
        // Builds a recorder per event name; the name is a string literal, so the captured pointer
        // outlives every handler.
        auto rec = [this](const char* name) {
            return [this, name](Query&) { events.emplace_back(name); };
        };
        // All sixteen handlers are replaced here, overwriting any set earlier in the test.
        query.BeforeOpen = rec("BeforeOpen");
        query.AfterOpen = rec("AfterOpen");
        query.BeforeClose = rec("BeforeClose");
        query.AfterClose = rec("AfterClose");
        query.BeforeInsert = rec("BeforeInsert");
        query.AfterInsert = rec("AfterInsert");
        query.BeforeEdit = rec("BeforeEdit");
        query.AfterEdit = rec("AfterEdit");
        query.BeforePost = rec("BeforePost");
        query.AfterPost = rec("AfterPost");
        query.BeforeCancel = rec("BeforeCancel");
        query.AfterCancel = rec("AfterCancel");
        query.BeforeDelete = rec("BeforeDelete");
        query.AfterDelete = rec("AfterDelete");
        query.BeforeScroll = rec("BeforeScroll");
        query.AfterScroll = rec("AfterScroll");
    }
    std::vector<std::string> events;
};

// Open reads all three rows, not a rowset, and is at Bof. After the loop Eof is true yet RecNo is
// still 3; Prior at the first row keeps Bof, and Last leaves Eof true.
TEST_F(QueryStateTest, OpenFetchesAllRowsAndNavigates) {
    query.Open();
    EXPECT_EQ(query.State(), DataSetState::Browse);
    EXPECT_EQ(query.RecordCount(), 3);
    EXPECT_TRUE(query.Bof());
    EXPECT_FALSE(query.Eof());
    std::vector<std::int64_t> codes;
    for (query.First(); !query.Eof(); query.Next()) {
        codes.push_back(query.FieldByName("codigo_empresa").AsInteger());
    }
    EXPECT_EQ(codes, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(query.RecNo(), 3);
    query.Prior();
    EXPECT_EQ(query.RecNo(), 2);
    query.First();
    query.Prior();
    EXPECT_TRUE(query.Bof());
    query.Last();
    EXPECT_TRUE(query.Eof());
    EXPECT_EQ(query.FieldByName("RAZAO_SOCIAL").AsString(), "Empresa Tres");
}

TEST_F(QueryStateTest, EmptyResultIsBofAndEof) {
    state->results.clear();
    // An empty result is both Bof and Eof and its fields read null; Delete throws, and Edit on it
    // starts an insert.
    state->addResult("FROM korva_ven.parametros", {{column("CODIGO_EMPRESA", "NUMBER(10)")}, {}});
    query.Open();
    EXPECT_TRUE(query.IsEmpty());
    EXPECT_TRUE(query.Eof());
    EXPECT_TRUE(query.Bof());
    EXPECT_TRUE(query.FieldByName("CODIGO_EMPRESA").IsNull());
    EXPECT_THROW(query.Delete(), DataSetError);
    query.Edit();  // an empty query starts an insert
    EXPECT_EQ(query.State(), DataSetState::Insert);
}

TEST_F(QueryStateTest, LocateAndBookmarks) {
    query.Open();
    // A float key finds the integer code 2, so values compare as numbers across types.
    EXPECT_TRUE(query.Locate("CODIGO_EMPRESA", 2.0));
    EXPECT_EQ(query.RecNo(), 2);
    const Bookmark mark = query.GetBookmark();
    // The two option flags let "empresa t" match "Empresa Tres".
    EXPECT_TRUE(query.Locate("razao_social", Value("empresa t"), {true, true}));
    EXPECT_EQ(query.RecNo(), 3);
    // With a ';'-separated key every value must match; a text "1" matches the numeric code, and
    // "abc" just fails without throwing.
    EXPECT_FALSE(query.Locate("CODIGO_EMPRESA;RAZAO_SOCIAL", {Value(1), Value("Empresa Dois")}));
    EXPECT_TRUE(query.Locate("CODIGO_EMPRESA;RAZAO_SOCIAL", {Value("1"), Value("Empresa Um")}));
    EXPECT_FALSE(query.Locate("CODIGO_EMPRESA", Value("abc")));
    query.GotoBookmark(mark);
    EXPECT_EQ(query.FieldByName("CODIGO_EMPRESA").AsInteger(), 2);
}

TEST_F(QueryStateTest, EventOrderThroughALifecycle) {
    recordEvents();
    query.Open();
    query.Edit();
    query.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(3);
    query.Post();
    query.Next();
    query.Insert();
    query.Cancel();
    query.Delete();
    query.Close();
    // Post fires no scroll, Next fires the scroll pair, and Open and Close fire only their own
    // pairs; Delete removes the row reached by Next.
    EXPECT_EQ(events,
              (std::vector<std::string>{
                  "BeforeOpen", "AfterOpen", "BeforeEdit", "AfterEdit", "BeforePost", "AfterPost",
                  "BeforeScroll", "AfterScroll", "BeforeInsert", "AfterInsert", "BeforeCancel",
                  "AfterCancel", "BeforeDelete", "AfterDelete", "BeforeClose", "AfterClose"}));
}

TEST_F(QueryStateTest, StateTransitions) {
    EXPECT_EQ(query.State(), DataSetState::Inactive);
    query.Open();
    query.SetCachedUpdates(true);
    query.Edit();
    EXPECT_EQ(query.State(), DataSetState::Edit);
    query.Cancel();
    EXPECT_EQ(query.State(), DataSetState::Browse);
    query.Append();
    EXPECT_EQ(query.State(), DataSetState::Insert);
    // A new appended row has RecNo 0 until posted; then it is the fourth of four rows.
    EXPECT_EQ(query.RecNo(), 0);
    query.FieldByName("CODIGO_EMPRESA").SetAsInteger(9);
    query.Post();
    EXPECT_EQ(query.State(), DataSetState::Browse);
    EXPECT_EQ(query.RecordCount(), 4);
    EXPECT_EQ(query.RecNo(), 4);
    query.Close();
    EXPECT_EQ(query.State(), DataSetState::Inactive);
    // Edit on a closed query throws DataSetError.
    EXPECT_THROW(query.Edit(), DataSetError);
}

TEST_F(QueryStateTest, ScrollingPostsAnEditedRecordAndCancelsAnUntouchedOne) {
    query.SetCachedUpdates(true);
    query.Open();
    query.Edit();
    query.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsString("7,5");
    // Moving off a changed record posts it, which under cached updates leaves the change pending.
    query.Next();
    EXPECT_EQ(query.State(), DataSetState::Browse);
    EXPECT_TRUE(query.UpdatesPending());
    query.Insert();
    // Moving off an inserted row with nothing set drops it, so the count stays 3.
    query.Next();  // nothing typed: the new row goes away
    EXPECT_EQ(query.RecordCount(), 3);
}

TEST_F(QueryStateTest, InsertInsertsBeforeTheCurrentRow) {
    query.SetCachedUpdates(true);
    query.Open();
    query.Next();
    // Insert at row 2 puts the new row at position 2 and pushes the old second row down.
    query.Insert();
    query.FieldByName("CODIGO_EMPRESA").SetAsInteger(7);
    query.Post();
    EXPECT_EQ(query.RecNo(), 2);
    query.First();
    query.Next();
    EXPECT_EQ(query.FieldByName("CODIGO_EMPRESA").AsInteger(), 7);
}

TEST_F(QueryStateTest, CancelOfAnInsertReturnsToThePreviousRow) {
    query.Open();
    query.Next();
    query.Insert();
    // Cancelling the insert goes back to the row Insert started from, code 2.
    query.Cancel();
    EXPECT_EQ(query.FieldByName("CODIGO_EMPRESA").AsInteger(), 2);
}

TEST_F(QueryStateTest, SettingAValueNeedsEditOrInsert) {
    query.Open();
    // Setting a value in Browse throws, and a read-only field throws even in Edit.
    EXPECT_THROW(query.FieldByName("CODIGO_EMPRESA").SetAsInteger(5), DataSetError);
    query.Edit();
    query.FieldByName("RAZAO_SOCIAL").SetReadOnly(true);
    EXPECT_THROW(query.FieldByName("RAZAO_SOCIAL").SetAsString("x"), DataSetError);
}

// An abort in a before-event leaves the dataset exactly as it was.
struct AbortCase {
    const char* name;
    // Pointer to the before-event slot that is made to abort.
    Query::Event Query::*event;
    void (*operation)(Query&);
    // The state the dataset must be in both before and after the aborted call.
    DataSetState expected;
};

void PrintTo(const AbortCase& c, std::ostream* os) {
    *os << c.name;
}

class AbortTest : public DbFixture, public ::testing::WithParamInterface<AbortCase> {};

TEST_P(AbortTest, SilentAbortInBeforeEventChangesNothing) {
    const AbortCase& c = GetParam();
    query.SetCachedUpdates(true);
    query.Open();
    // In the Edit case the first row is changed and then posted by Next, so updates are pending
    // before the second row enters Edit.
    if (c.expected == DataSetState::Edit) {
        query.Edit();
        query.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(99);
    }
    query.Next();
    if (c.expected == DataSetState::Edit) query.Edit();
    const int recNo = query.RecNo();
    const int count = query.RecordCount();
    const bool pending = query.UpdatesPending();
    // Assigned through the member pointer; executed is cleared so that any statement the operation
    // sends would show.
    query.*(c.event) = [](Query&) { Abort(); };
    state->executed.clear();
    EXPECT_THROW(c.operation(query), SilentAbort);
    EXPECT_EQ(query.State(), c.expected);
    EXPECT_EQ(query.RecNo(), recNo);
    EXPECT_EQ(query.RecordCount(), count);
    EXPECT_EQ(query.UpdatesPending(), pending);
    EXPECT_TRUE(state->executed.empty());
}

INSTANTIATE_TEST_SUITE_P(
    BeforeEvents, AbortTest,
    ::testing::Values(
        AbortCase{"Post", &Query::BeforePost, [](Query& q) { q.Post(); }, DataSetState::Edit},
        AbortCase{"Delete", &Query::BeforeDelete, [](Query& q) { q.Delete(); },
                  DataSetState::Browse},
        AbortCase{"Insert", &Query::BeforeInsert, [](Query& q) { q.Insert(); },
                  DataSetState::Browse},
        AbortCase{"Edit", &Query::BeforeEdit, [](Query& q) { q.Edit(); }, DataSetState::Browse},
        AbortCase{"Scroll", &Query::BeforeScroll, [](Query& q) { q.Next(); }, DataSetState::Browse},
        AbortCase{"Cancel", &Query::BeforeCancel, [](Query& q) { q.Cancel(); },
                  DataSetState::Edit}),
    [](const auto& info) { return std::string(info.param.name); });

// Abort in BeforeOpen leaves the query inactive and sends no statement.
TEST_F(QueryStateTest, AbortInBeforeOpenLeavesItClosed) {
    query.BeforeOpen = [](Query&) { Abort(); };
    EXPECT_THROW(query.Open(), SilentAbort);
    EXPECT_FALSE(query.Active());
    EXPECT_TRUE(state->executed.empty());
}

TEST_F(QueryStateTest, OtherExceptionsPropagateUnchanged) {
    query.Open();
    // An exception other than SilentAbort escapes Post unchanged and the record stays in Edit.
    query.BeforePost = [](Query&) { throw std::runtime_error("regra"); };
    query.Edit();
    try {
        query.Post();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "regra");
    }
    EXPECT_EQ(query.State(), DataSetState::Edit);
}

TEST_F(QueryStateTest, RequiredFieldsBlockThePostUnlessTheCheckIsOff) {
    query.SetCachedUpdates(true);
    query.Open();
    query.FieldByName("RAZAO_SOCIAL").SetRequired(true);
    query.Append();
    query.FieldByName("CODIGO_EMPRESA").SetAsInteger(8);
    // The required check blocks the post and keeps Insert; turning CheckRequired off lets the same
    // row post.
    EXPECT_THROW(query.Post(), DataSetError);
    EXPECT_EQ(query.State(), DataSetState::Insert);
    query.UpdateOptions().CheckRequired = false;
    query.Post();
    EXPECT_EQ(query.State(), DataSetState::Browse);
}

TEST_F(QueryStateTest, FieldEventsAndOldValues) {
    query.Open();
    std::vector<std::string> changed;
    // The change handler is kept under the field's name, so it reaches the new Field created by
    // reopening.
    query.SetFieldOnChange("percentual_limite_troca",
                           [&](Field& f) { changed.push_back(f.AsString()); });
    query.FieldByName("PERCENTUAL_LIMITE_TROCA").OnValidate = [](Field& f) {
        if (f.AsFloat() < 0) throw DataSetError("negativo");
    };
    query.Edit();
    Field& pct = query.FieldByName("PERCENTUAL_LIMITE_TROCA");
    pct.SetAsString("4,25");
    // A validator that throws rejects the value: 4.25 stays, OnChange does not fire for it, and
    // OldValue keeps the value read, 2.5.
    EXPECT_THROW(pct.SetAsFloat(-1), DataSetError);
    EXPECT_EQ(pct.AsFloat(), 4.25);
    EXPECT_EQ(pct.OldValue(), Value(2.5));
    EXPECT_TRUE(query.Modified());
    EXPECT_EQ(changed, (std::vector<std::string>{"4,25"}));
    query.Close();
    query.Open();  // the handler kept by name reaches the new field
    query.Edit();
    query.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(1);
    EXPECT_EQ(changed.size(), 2u);
}

TEST_F(QueryStateTest, FieldByNameIgnoresCaseAndReportsUnknownNames) {
    query.Open();
    // Both spellings give the same Field object; an unknown name gives null from FindField and an
    // error naming the dataset and field from FieldByName.
    EXPECT_EQ(&query.FieldByName("razao_social"), &query.FieldByName("RAZAO_SOCIAL"));
    EXPECT_EQ(query.FindField("NAO_EXISTE"), nullptr);
    try {
        query.FieldByName("NAO_EXISTE");
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_STREQ(e.what(), "MainTable: Campo 'NAO_EXISTE' não encontrado");
    }
}

TEST_F(QueryStateTest, DisplayTextUsesTheDisplayFormat) {
    query.Open();
    Field& pct = query.FieldByName("PERCENTUAL_LIMITE_TROCA");
    EXPECT_EQ(pct.DisplayText(), "2,5");
    // The display format changes only DisplayText; AsString keeps the general form.
    pct.SetDisplayFormat("##0.00");
    EXPECT_EQ(pct.DisplayText(), "2,50");
    EXPECT_EQ(pct.AsString(), "2,5");
    // pct stays valid across Next and reads the current row, whose null value shows as empty text;
    // DisplayLabel defaults to the field name.
    query.Next();
    EXPECT_EQ(pct.DisplayText(), "");  // null shows nothing
    EXPECT_EQ(pct.DisplayLabel(), "PERCENTUAL_LIMITE_TROCA");
}

}  // namespace
}  // namespace korva::db::testing
