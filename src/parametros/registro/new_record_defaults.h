#pragma once

// The values a new parameters record starts with, before the detail screen shows it.
// CODIGO_EMPRESA is not among them: the user chooses the company.

#include <string_view>
#include <vector>

#include "db/value.h"

namespace korva::db {
class Query;
}

namespace korva::parametros {

struct ColumnDefault {
    std::string_view column;
    db::Value value;  // a null value clears the column
};

// Each column once, with the value the record ends with.
const std::vector<ColumnDefault>& newRecordDefaults();

// Assigns every default to the query's current row (in insert or edit state), matching
// column names without regard to case; reads nothing. The after-insert rule of MainTable.
void applyNewRecordDefaults(db::Query& mainTable);

}  // namespace korva::parametros
