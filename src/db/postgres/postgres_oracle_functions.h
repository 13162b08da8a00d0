#pragma once

// Oracle's built-ins that PostgreSQL lacks or computes otherwise, as functions of the session
// (schema pg_temp, created when the connection opens: they follow the driver's version, not
// the server's). The translation calls them by their qualified names (pg_temp.ora_…), since
// PostgreSQL never looks functions up in pg_temp unqualified.

namespace korva::db::postgres {

// One text of statements, run once per connection.
const char* oracleSessionFunctions();

}  // namespace korva::db::postgres
