#pragma once

// The statements that write a changed row back: INSERT, UPDATE and DELETE texts with bind
// variables (":V1".. for values, ":K1".. for the row's identity) and their bound values.

#include <string>
#include <string_view>
#include <vector>

#include "db/value.h"

namespace korva::db {

class Field;

struct SqlBind {
    std::string name;    // bind variable without the colon
    std::string column;  // the column it writes or compares
    db::Value value;
};

struct GeneratedSql {
    std::string sql;  // empty when there is nothing to send
    std::vector<SqlBind> binds;
    bool empty() const { return sql.empty(); }
};

// Every written field (InUpdate) whose value is not null.
GeneratedSql buildInsert(std::string_view table, const std::vector<Field*>& fields,
                         const std::vector<db::Value>& values);
// Written fields whose value differs from base; WHERE by whereFields with their base values.
// Empty when no written field changed.
GeneratedSql buildUpdate(std::string_view table, const std::vector<Field*>& fields,
                         const std::vector<db::Value>& values, const std::vector<db::Value>& base,
                         const std::vector<const Field*>& whereFields);
// The written fields' columns of the row the key fields' base values find, as stored now.
GeneratedSql buildSelectRow(std::string_view table, const std::vector<const Field*>& fields,
                            const std::vector<db::Value>& base,
                            const std::vector<const Field*>& whereFields);
GeneratedSql buildDelete(std::string_view table, const std::vector<db::Value>& base,
                         const std::vector<const Field*>& whereFields);

// A column name as SQL: plain Oracle identifiers as they are, anything else double-quoted.
std::string sqlIdentifier(std::string_view name);
// The update table as SQL; DataSetError for a name that is not a plain (dotted) identifier.
std::string sqlTableName(std::string_view name);
// The first table named after FROM in a select text, ignoring comments and literals.
std::string firstFromTable(std::string_view sql);

}  // namespace korva::db
