#pragma once

// The groups of ora_* functions, each registered by its own file.

#include "db/dialect/oracle_values.h"

namespace korva::db::dialect {

void registerOracleNumberFunctions(sqlite3* db);
void registerOracleDateFunctions(sqlite3* db);
void registerOracleTextFunctions(sqlite3* db);
void registerOracleAggregates(sqlite3* db);
void registerOracleAssignments(sqlite3* db);

// ROUND and TRUNC of a date to a unit (second argument, 'DD' when absent).
void oracleDateRound(sqlite3_context* ctx, int argc, values::Args argv);
void oracleDateTrunc(sqlite3_context* ctx, int argc, values::Args argv);

}  // namespace korva::db::dialect
