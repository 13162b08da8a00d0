#pragma once

// Conversions between SQLite's values and the data layer's db::Value, the one place that
// decides how the ERP's types are stored: dates as ISO text, an empty text as null.

#include <sqlite3.h>

#include "db/driver.h"
#include "db/value.h"

namespace korva::erp {

// Binds as the ERP's server stores it: an empty text is a null (Oracle has no empty string),
// a DateTime is "YYYY-MM-DD HH:MM:SS".
void bindValue(sqlite3_stmt* statement, int index, const db::Value& value);

// The value as SQLite holds it, without any type of a column applied.
db::Value plainValue(sqlite3_value* value);
db::Value plainColumn(sqlite3_stmt* statement, int index);

// The column value converted to the type the column is delivered as.
db::Value typedColumn(sqlite3_stmt* statement, int index, db::DataType type);

void setResult(sqlite3_context* context, const db::Value& value);

}  // namespace korva::erp
