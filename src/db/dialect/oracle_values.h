#pragma once

// How the ora_* functions read SQLite values as Oracle's NUMBER, DATE and text, and
// how they report results and errors. Dates are texts in the storage form; a text is taken
// for a date only in that exact form, so text columns are not.

#include <sqlite3.h>

#include <optional>
#include <string>

#include "db/datetime.h"

namespace korva::db::dialect::values {

using Args = sqlite3_value**;

inline bool isNull(sqlite3_value* v) {
    return sqlite3_value_type(v) == SQLITE_NULL;
}
bool anyNull(int argc, Args argv);

std::string rawText(sqlite3_value* v);
// A text in the storage form "YYYY-MM-DD HH:MM:SS" (the form every stored date has).
std::optional<DateTime> storedDateOf(sqlite3_value* v);
// The storage form or its date-only prefix (bound and literal dates).
std::optional<DateTime> dateOf(sqlite3_value* v);

// Implicit conversion to text: numbers as the session writes them, dates in the session's
// date format.
std::string textOf(sqlite3_value* v);

// Implicit conversion to NUMBER: a number, or a text in the session's number form.
// nullopt for any other text (ORA-01722) and for a date.
std::optional<double> numberOf(sqlite3_value* v);

void resultText(sqlite3_context* ctx, const std::string& text);  // '' is null
void resultNumber(sqlite3_context* ctx, double value);           // held to 15 digits
void resultDate(sqlite3_context* ctx, const DateTime& value);    // whole seconds

void error(sqlite3_context* ctx, const std::string& message);
void invalidNumber(sqlite3_context* ctx);  // ORA-01722
// ORA-00932 naming the types expected and found.
void inconsistentTypes(sqlite3_context* ctx, const char* expected, const char* found);

using Function = void (*)(sqlite3_context*, int, Args);

struct FunctionEntry {
    const char* name;
    int minArgs;
    int maxArgs;  // -1: any number
    Function function;
    bool deterministic = true;
};

// Registers each entry for every argument count it takes.
void registerFunction(sqlite3* db, const FunctionEntry& entry);
template <std::size_t N>
void registerFunctions(sqlite3* db, const FunctionEntry (&entries)[N]) {
    for (const FunctionEntry& f : entries) registerFunction(db, f);
}

}  // namespace korva::db::dialect::values
