// Reading rows on demand, a rowset at a time: the types of columns the driver cannot type,
// a read that fails part-way, statements run on an open query, and the views told of rows
// read by the operations that need them all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/data_source.h"
#include "db/db_errors.h"
#include "db/query.h"
#include "db_fixture.h"

namespace korva::db::testing {
namespace {

class OnDemandReadingTest : public DbFixture {
  protected:
    void SetUp() override {
        DbFixture::SetUp();
        // VALOR and NOTA are expressions: the driver gives no type. The first rowset holds
        // whole numbers in VALOR and nothing in NOTA.
        state->addResult("FROM korva_ven.itens",
                         {{column("ID", "NUMBER(10)"), column("VALOR"), column("NOTA")},
                          {{Value(1), Value(10), Value()},
                           {Value(2), Value(11), Value()},
                           {Value(3), Value(10.5), Value(1.5)},
                           {Value(4), Value(12), Value()},
                           {Value(5), Value(13), Value(2)}}});
        itens.SetSQLText("SELECT ID, VALOR, NOTA FROM korva_ven.itens");
        itens.FetchOptions().onDemand = true;
        itens.FetchOptions().rowsetSize = 2;
    }

    std::vector<std::int64_t> ids() {
        std::vector<std::int64_t> out;
        for (int r = 0; r < itens.RecordCount(); ++r) out.push_back(itens.RowValue(r, 0).toInt());
        return out;
    }

    Query itens{&connection};
};

// A column typed by its values takes a wider type when a later rowset needs it, and the rows
// read before take it too.
struct TypeCase {
    const char* name;
    const char* field;
    int row;
    Value shown;
};

void PrintTo(const TypeCase& c, std::ostream* out) {
    *out << c.name;
}

class LaterRowsetTypeTest : public OnDemandReadingTest,
                            public ::testing::WithParamInterface<TypeCase> {};

TEST_P(LaterRowsetTypeTest, TypesTheColumnByEveryRowRead) {
    const auto& c = GetParam();
    itens.Open();
    itens.FetchAll();
    const Field& field = itens.FieldByName(c.field);
    EXPECT_EQ(field.DataType(), DataType::Float);
    const Value& value = itens.RowValue(c.row, field.Index());
    EXPECT_TRUE(value.isFloat()) << c.name;
    EXPECT_EQ(value, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LaterRowsetTypeTest,
    ::testing::Values(TypeCase{"FractionAfterWholeNumbers", "VALOR", 2, Value(10.5)},
                      TypeCase{"WholeNumberReadBefore", "VALOR", 0, Value(10.0)},
                      TypeCase{"NumberAfterOnlyNulls", "NOTA", 2, Value(1.5)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnDemandReadingTest, AReadFailingPartWayKeepsItsRowsAndGoesOnWithoutRepeatingThem) {
    bool falhou = false;
    state->onRow = [&](const std::string& sql, int row) {
        if (sql.find("korva_ven.itens") != std::string::npos && row == 3 && !falhou) {
            falhou = true;
            throw DatabaseError("ORA-01555: snapshot muito antigo");
        }
    };
    itens.Open();
    ASSERT_EQ(itens.RecordCount(), 2);
    try {
        itens.FetchMore();
        FAIL() << "a leitura não falhou";
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "ORA-01555: snapshot muito antigo");
    }
    // The row read before the failure is there; the rest is still to be read.
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_FALSE(itens.AllRowsFetched());

    itens.FetchAll();
    EXPECT_TRUE(itens.AllRowsFetched());
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
    itens.CancelUpdates();
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
}

TEST_F(OnDemandReadingTest, RunningTheStatementOnAnOpenQueryRepeatsNoRow) {
    itens.Open();
    ASSERT_FALSE(itens.AllRowsFetched());
    itens.ExecSQL();
    itens.FetchAll();
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
}

TEST_F(OnDemandReadingTest, ALocateThatFindsNothingTellsTheViewsOfTheRowsItRead) {
    itens.Open();
    DataSource source(&itens);
    int avisos = 0;
    DataSource::Callbacks callbacks;
    callbacks.recordChanged = [&] { ++avisos; };
    auto inscricao = source.Subscribe(std::move(callbacks));
    EXPECT_FALSE(itens.Locate("ID", Value(9)));
    EXPECT_EQ(itens.RecordCount(), 5);
    EXPECT_GT(avisos, 0);
}

}  // namespace
}  // namespace korva::db::testing
