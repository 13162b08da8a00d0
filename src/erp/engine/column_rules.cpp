/*
 * Registers the four-argument SQL function ora_regra_coluna, which never yields a value. It builds
 * the message from the integer code, the column name, the actual and the maximum through
 * oraColumnRuleMessage, then raises that message as the statement's error.
 */
#include "erp/engine/column_rules.h"

#include <sqlite3.h>

#include <string>

#include "erp/engine/ora_errors.h"

namespace korva::erp {
namespace {

void columnRuleBroken(sqlite3_context* context, int, sqlite3_value** arguments) {
    // A null column argument gives a null pointer here, which becomes an empty name.
    const auto* column = reinterpret_cast<const char*>(sqlite3_value_text(arguments[1]));
    const std::string message =
        oraColumnRuleMessage(sqlite3_value_int(arguments[0]), column ? column : "",
                             sqlite3_value_int64(arguments[2]), sqlite3_value_int64(arguments[3]));
    sqlite3_result_error(context, message.c_str(), static_cast<int>(message.size()));
}

}  // namespace

void registerColumnRuleFunction(sqlite3* db) {
    sqlite3_create_function_v2(db, "ora_regra_coluna", 4, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                               nullptr, columnRuleBroken, nullptr, nullptr, nullptr);
}

}  // namespace korva::erp
