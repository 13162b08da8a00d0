#pragma once

// The values of every row of a browsing dataset, for views that show many rows at once.
// The dataset only exposes its current row, so this walks the rows with the scroll events
// detached and puts the cursor back; data sources hear the walk, which RowSnapshotBusy lets
// them tell apart from a real move.

#include <vector>

#include "db/value.h"

namespace korva::db {
class Query;
}

namespace korva::framework {

using RowValues = std::vector<db::Value>;

// Empty unless the dataset is open and browsing (a walk would post an edited record).
std::vector<RowValues> ReadAllRows(db::Query& dataSet);

// True while ReadAllRows walks this dataset.
bool RowSnapshotBusy(const db::Query* dataSet);

}  // namespace korva::framework
