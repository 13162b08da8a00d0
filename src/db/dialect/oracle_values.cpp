/*
 * Bridges SQLite values and results to Oracle's types for the ora_* functions. Readers turn a
 * sqlite3_value into text, a number or a date. Writers set the function's result, turning empty
 * text into NULL, integral numbers into SQLite integers and dates into whole seconds. Errors go
 * out through sqlite3_result_error with Oracle's ORA- codes and messages, and registerFunction
 * binds each FunctionEntry to a connection for every argument count it accepts.
 */
#include "db/dialect/oracle_values.h"

#include <cmath>

#include "db/dialect/oracle_date_format.h"
#include "db/dialect/oracle_decimal.h"
#include "db/dialect/oracle_number_format.h"
#include "db/driver.h"

namespace korva::db::dialect::values {

bool anyNull(int argc, Args argv) {
    for (int i = 0; i < argc; ++i) {
        if (isNull(argv[i])) return true;
    }
    return false;
}

std::string rawText(sqlite3_value* v) {
    // The text is fetched before its byte count so the count measures that UTF-8 form; the
    // explicit length keeps any embedded zero byte, and a NULL value gives an empty string.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_value_bytes(v))) : std::string();
}

std::optional<DateTime> storedDateOf(sqlite3_value* v) {
    // 19 bytes is the length of 'YYYY-MM-DD HH:MM:SS'; texts of any other length are not parsed.
    if (sqlite3_value_type(v) != SQLITE_TEXT || sqlite3_value_bytes(v) != 19) return std::nullopt;
    return parseStoredDate(rawText(v));
}

std::optional<DateTime> dateOf(sqlite3_value* v) {
    if (sqlite3_value_type(v) != SQLITE_TEXT) return std::nullopt;
    const int bytes = sqlite3_value_bytes(v);
    // 10 bytes is the length of the date-only 'YYYY-MM-DD'.
    if (bytes != 19 && bytes != 10) return std::nullopt;
    return parseStoredDate(rawText(v));
}

std::string textOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return std::to_string(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return oracleNumberText(sqlite3_value_double(v));
        default:
            // If formatting in the session format gives nothing, the stored text is returned as it
            // is; BLOB and NULL values also end in rawText.
            if (const auto date = storedDateOf(v))
                return formatOracleDate(*date, kSessionDateFormat).value_or(rawText(v));
            return rawText(v);
    }
}

std::optional<double> numberOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return static_cast<double>(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return sqlite3_value_double(v);
        case SQLITE_TEXT:
            return parseOracleNumber(rawText(v));
        default:
            return std::nullopt;
    }
}

void resultText(sqlite3_context* ctx, const std::string& text) {
    if (text.empty())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text(ctx, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void resultNumber(sqlite3_context* ctx, double value) {
    if (!std::isfinite(value)) return error(ctx, "ORA-01426: estouro numérico");
    value = normalizeNumber(value);
    // Comparing equal to 0 also catches −0.0, and assigning the literal stores +0.0.
    if (value == 0) value = 0;  // no negative zero
    // Whole values below 9e15 in magnitude, which is under 2^53 so every such double is an exact
    // integer, are returned as SQLite integers: 3.0 comes back as 3, while 2.5 stays a double.
    if (value == std::trunc(value) && std::fabs(value) < 9e15)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(value));
    else
        sqlite3_result_double(ctx, value);
}

void resultDate(sqlite3_context* ctx, const DateTime& value) {
    // DATE holds whole seconds.
    const DateTime rounded{std::round(value.serial * 86400.0) / 86400.0};
    int y, mo, d, h, mi, s, ms;
    rounded.parts(y, mo, d, h, mi, s, ms);
    // The year is checked after rounding, since rounding can carry into the next year.
    if (y < 1 || y > 9999)
        return error(ctx,
                     "ORA-01841: o ano (completo) deve estar entre -4713 e +9999, e não ser 0");
    resultText(ctx, rounded.toIsoText());
}

void error(sqlite3_context* ctx, const std::string& message) {
    sqlite3_result_error(ctx, message.c_str(), static_cast<int>(message.size()));
}

void invalidNumber(sqlite3_context* ctx) {
    error(ctx, "ORA-01722: número inválido");
}

void inconsistentTypes(sqlite3_context* ctx, const char* expected, const char* found) {
    error(ctx, std::string("ORA-00932: tipos de dados inconsistentes: esperado ") + expected +
                   " obtido " + found);
}

void registerFunction(sqlite3* db, const FunctionEntry& f) {
    const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
    // With maxArgs −1 the condition n == minArgs allows exactly one pass, registering once with
    // nArg −1 for any count; otherwise there is one registration per count, so minArgs 1 and
    // maxArgs 3 register 1, 2 and 3.
    for (int n = f.minArgs; n <= f.maxArgs || (f.maxArgs < 0 && n == f.minArgs); ++n) {
        // A failed registration throws DatabaseError with SQLite's message, and the counts already
        // registered stay registered.
        if (sqlite3_create_function_v2(db, f.name, f.maxArgs < 0 ? -1 : n, flags, nullptr,
                                       f.function, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw DatabaseError(std::string("Falha ao registrar a função ") + f.name + ": " +
                                sqlite3_errmsg(db));
    }
}

}  // namespace korva::db::dialect::values
