/*
 * Tests DataSource: subscribers hear record moves, dataset state changes and field changes from
 * the query. Subscriptions, data sources and queries can also be destroyed in any order without a
 * callback reaching a destroyed object.
 */
#include "db/data_source.h"

#include <gtest/gtest.h>

#include "db_fixture.h"

namespace korva::db::testing {
namespace {

class DataSourceTest : public DbFixture {
  protected:
    // Subscribe takes the record, state and field callbacks in that order. Notices arrive only
    // while the returned Subscription is held.
    DataSource::Subscription subscribe(DataSource& ds) {
        return ds.Subscribe({[this] { ++records; }, [this](DataSetState s) { states.push_back(s); },
                             [this](Field& f) { fields.push_back(f.FieldName()); }});
    }
    int records = 0;
    std::vector<DataSetState> states;
    std::vector<std::string> fields;
};

TEST_F(DataSourceTest, ControlsHearRecordStateAndFieldChanges) {
    DataSource ds(&query);
    auto sub = subscribe(ds);
    query.SetCachedUpdates(true);
    query.Open();
    // Open sends at least one record notice. After the counter is reset, a single Next sends
    // exactly one.
    EXPECT_GE(records, 1);
    records = 0;
    query.Next();
    EXPECT_EQ(records, 1);
    query.Edit();
    query.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(1);
    query.Post();
    EXPECT_EQ(fields, (std::vector<std::string>{"PERCENTUAL_LIMITE_TROCA"}));
    EXPECT_EQ(states, (std::vector<DataSetState>{DataSetState::Browse, DataSetState::Edit,
                                                 DataSetState::Browse}));
}

TEST_F(DataSourceTest, UnsubscribingAndDestroyingInAnyOrderIsSafe) {
    auto ds = std::make_unique<DataSource>(&query);
    auto sub = subscribe(*ds);
    DataSource::Subscription selfRemoving;
    // A callback that resets its own subscription while a notice is being delivered must not
    // disturb delivery.
    selfRemoving = ds->Subscribe({[&] { selfRemoving.Reset(); }, nullptr, nullptr});
    query.Open();
    query.Next();
    sub.Reset();
    const int before = records;
    query.Next();
    EXPECT_EQ(records, before);
    auto late = subscribe(*ds);
    // After the data source is gone, moving the query and resetting the orphaned subscription must
    // not touch it.
    ds.reset();  // the subscription outlives its data source
    query.First();
    late.Reset();
    {
        auto q = std::make_unique<Query>(&connection);
        DataSource other(q.get());
        q.reset();  // the data source outlives its query
        // Destroying the query sets the data source's DataSet to nullptr.
        EXPECT_EQ(other.DataSet(), nullptr);
    }
}

}  // namespace
}  // namespace korva::db::testing
