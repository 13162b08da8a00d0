/*
 * ReadAllRows copies each row's field values by walking the dataset from First to Eof inside a
 * WalkScope. WalkScope detaches BeforeScroll and AfterScroll and records the dataset in a static
 * list while the walk lasts. RowSnapshotBusy looks the dataset up in that list.
 */
#include "framework/controls/row_snapshot.h"

#include <algorithm>
#include <utility>

#include "db/query.h"

namespace korva::framework {

namespace {

std::vector<const db::Query*>& walking() {
    // A function-local static, created on first use; a dataset is listed once for each walk in
    // progress.
    static std::vector<const db::Query*> queries;
    return queries;
}

// Detaches the scroll events and marks the walk for as long as it lasts.
class WalkScope {
  public:
    explicit WalkScope(db::Query& dataSet)
        : dataSet_(dataSet),
          before_(std::exchange(dataSet.BeforeScroll, nullptr)),
          after_(std::exchange(dataSet.AfterScroll, nullptr)) {
        walking().push_back(&dataSet);
    }
    ~WalkScope() {
        dataSet_.BeforeScroll = std::move(before_);
        dataSet_.AfterScroll = std::move(after_);
        auto& list = walking();
        // Only one entry is erased, so a nested walk of the same dataset stays listed until the
        // outer walk ends.
        list.erase(std::find(list.begin(), list.end(), &dataSet_));
    }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

  private:
    db::Query& dataSet_;
    db::Query::Event before_;
    db::Query::Event after_;
};

RowValues currentRow(const db::Query& dataSet) {
    RowValues row;
    row.reserve(static_cast<std::size_t>(dataSet.FieldCount()));
    for (int i = 0; i < dataSet.FieldCount(); ++i) row.push_back(dataSet.currentValue(i));
    return row;
}

}  // namespace

std::vector<RowValues> ReadAllRows(db::Query& dataSet) {
    std::vector<RowValues> rows;
    if (!dataSet.Active() || dataSet.State() != db::DataSetState::Browse || dataSet.IsEmpty()) {
        return rows;
    }
    // A single record is read in place, without moving the cursor or touching the events.
    if (dataSet.RecordCount() == 1) {
        rows.push_back(currentRow(dataSet));
        return rows;
    }
    // Declared before any move, so it is destroyed after GotoBookmark: the return to the bookmark
    // also runs with the scroll events detached.
    WalkScope scope(dataSet);
    const db::Bookmark here = dataSet.GetBookmark();
    rows.reserve(static_cast<std::size_t>(dataSet.RecordCount()));
    dataSet.First();
    while (!dataSet.Eof()) {
        rows.push_back(currentRow(dataSet));
        dataSet.Next();
    }
    // The bookmark is restored only while still valid; otherwise the cursor is left at Eof.
    if (here && dataSet.BookmarkValid(here)) dataSet.GotoBookmark(here);
    return rows;
}

bool RowSnapshotBusy(const db::Query* dataSet) {
    const auto& list = walking();
    return std::find(list.begin(), list.end(), dataSet) != list.end();
}

}  // namespace korva::framework
