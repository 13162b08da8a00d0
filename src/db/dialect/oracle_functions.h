#pragma once

// SQLite implementations of the Oracle built-ins that translated statements call
// (ora_*), and a case-sensitive LIKE as Oracle's. Oracle has no empty string: every
// function here returns null where Oracle's would return ''.
//
// Dates are the storage text "YYYY-MM-DD HH:MM:SS". Numbers as text follow the ERP
// session's NLS settings (KORVA.SET_NLS_PARAMETERS): ',' decimal separator, '.' groups
// (only where a format has G). Without a format, TO_CHAR of a date and a date converted
// to text give "DD/MM/YYYY HH24:MI:SS". Errors are Oracle's ORA-nnnnn texts.

#include <array>
#include <string_view>

struct sqlite3;

namespace korva::db::dialect {

// Registers the built-ins on one connection; call it for every connection opened.
// Also replaces SQLite's like() so that LIKE compares case-sensitively.
void registerOracleFunctions(sqlite3* db);

// Functions translated statements call that depend on the session, so the engine
// registers them itself: ora_user() → the session's user name, ora_nextval('SCHEMA.SEQ')
// and ora_currval('SCHEMA.SEQ') → sequence values.
inline constexpr std::array<std::string_view, 3> kSessionFunctions{"ora_user", "ora_nextval",
                                                                   "ora_currval"};

}  // namespace korva::db::dialect
