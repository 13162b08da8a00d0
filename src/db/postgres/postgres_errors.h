#pragma once

// PostgreSQL's failures as the module knows them: Oracle's codes and Portuguese texts, so
// that the messages the screens show and the checks that read a code hold on both engines.

#include <libpq-fe.h>

#include <string>

namespace korva::db::postgres {

// The DatabaseError text for a failed result (nullptr: the connection's last error).
std::string errorText(const PGconn* connection, const PGresult* result);

// A routine of the ERP raising an Oracle application error (RAISE EXCEPTION 'ORA-20001: …')
// keeps its text as written.
[[noreturn]] void throwError(const PGconn* connection, const PGresult* result);

}  // namespace korva::db::postgres
