#pragma once

// Runs one statement of korva-sql and prints what it gives: a result set as tab-separated
// text under a header line, or "N linha(s)" for INSERT, UPDATE and DELETE.

#include <ostream>
#include <string>

#include "db/driver.h"

namespace korva::erp::tool {

// Commits what the statement did; on failure rolls back and lets the DatabaseError go on.
void runStatement(db::DriverConnection& connection, const std::string& sql, std::ostream& out);

}  // namespace korva::erp::tool
