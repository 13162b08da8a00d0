#pragma once

// Which columns of a query the generated INSERT/UPDATE/DELETE statements write and which
// identify the row. Queries that join description columns of other tables call SetFlagKey
// and then SetFlagField after they open, so only their own table's columns are written.

#include <string>
#include <vector>

#include "db/field.h"

namespace korva::db {
class Query;
}

namespace korva::framework {

// Every column named like a key (exact, case-sensitive) becomes written, compared and key;
// every other column stops being compared and keeps its other flags. With several names the
// comparison against the last one decides, so the callers pass one key.
void SetFlagKey(db::Query& dataSet, const std::vector<std::string>& keys);

// Gives each named column exactly `flags` and drops its "required" mark, so that a null in
// it never blocks a post. An unknown name is a DataSetError.
void SetFlagField(db::Query& dataSet, const std::vector<std::string>& names, db::FieldFlags flags);

// The empty flag set: neither written nor compared.
inline constexpr db::FieldFlags kSemFlags{false, false, false};

}  // namespace korva::framework
