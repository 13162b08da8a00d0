#pragma once

// The routines of the ERP the module calls, as PostgreSQL functions: a package's routine
// SCHEMA.PKG.NAME is the function schema.pkg__name (see db/postgres/postgres_translation.h).

#include <string>
#include <vector>

namespace korva::erp::postgres {

std::vector<std::string> routineStatements();

// The packages of the save and the pages: jobs, finance recomputations, credit rules, the
// scheduled jobs' bodies (postgres_package_routines.cpp).
std::vector<std::string> packageRoutineStatements();

}  // namespace korva::erp::postgres
