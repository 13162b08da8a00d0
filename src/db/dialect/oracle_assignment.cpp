// ora_assign_date/number/text(value): a value of a type known only at run time (a bind, a
// routine's result) as the column it is written to, converted as Oracle converts an INSERT
// or UPDATE value: a text into a DATE column read in the session's date format, a text into
// a NUMBER column read as a number, a number into a text column written as the session writes
// numbers. A text in a text column is kept as it is, even when it looks like a date.

#include "db/dialect/oracle_date_format.h"
#include "db/dialect/oracle_function_groups.h"
#include "db/dialect/oracle_number_format.h"

namespace korva::db::dialect {

namespace {

using namespace values;

void assignDate(sqlite3_context* ctx, int, Args argv) {
    sqlite3_value* v = argv[0];
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return sqlite3_result_null(ctx);
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return inconsistentTypes(ctx, "DATE", "NUMBER");
        case SQLITE_TEXT:
            break;
        default:
            return sqlite3_result_value(ctx, v);
    }
    if (dateOf(v)) return sqlite3_result_value(ctx, v);
    const DateParse parsed = parseOracleDateChecked(rawText(v), kSessionDateFormat);
    if (!parsed.value) return error(ctx, parsed.error);
    resultDate(ctx, *parsed.value);
}

void assignNumber(sqlite3_context* ctx, int, Args argv) {
    sqlite3_value* v = argv[0];
    if (sqlite3_value_type(v) != SQLITE_TEXT) return sqlite3_result_value(ctx, v);
    if (storedDateOf(v)) return inconsistentTypes(ctx, "NUMBER", "DATE");
    const auto n = parseOracleNumber(rawText(v));
    return n ? resultNumber(ctx, *n) : invalidNumber(ctx);
}

void assignText(sqlite3_context* ctx, int, Args argv) {
    sqlite3_value* v = argv[0];
    if (sqlite3_value_type(v) == SQLITE_FLOAT) return resultText(ctx, textOf(v));
    sqlite3_result_value(ctx, v);
}

const FunctionEntry kAssignments[] = {
    {"ora_assign_date", 1, 1, assignDate},
    {"ora_assign_number", 1, 1, assignNumber},
    {"ora_assign_text", 1, 1, assignText},
};

}  // namespace

void registerOracleAssignments(sqlite3* db) {
    registerFunctions(db, kAssignments);
}

}  // namespace korva::db::dialect
