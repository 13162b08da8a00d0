#pragma once

// Values between the data layer and PostgreSQL: every bind travels as text (the server
// converts it as the place it is used needs, as Oracle converts implicitly), an empty text
// as null; results come back as text and are read by the column's type.

#include <libpq-fe.h>

#include <optional>
#include <string>

#include "db/driver.h"
#include "db/value.h"

namespace korva::db::postgres {

// nullopt for null (and for Oracle's empty text).
std::optional<std::string> bindText(const Value& value);

// The pg_type OID a value is sent as when the server cannot tell it from the text.
unsigned bindType(const Value& value);

// The column as the data layer types it: NUMBER(p,s), VARCHAR2(n), DATE…
ColumnInfo columnInfo(const PGresult* result, int column);

Value columnValue(const PGresult* result, int row, int column, const ColumnInfo& info);

}  // namespace korva::db::postgres
