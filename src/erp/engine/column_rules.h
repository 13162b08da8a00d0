#pragma once

struct sqlite3;

namespace korva::erp {

// ora_regra_coluna(code, column, actual, maximum): what the schema's column-rule triggers
// call when a value breaks its column's rule; it fails the statement with Oracle's text
// (ORA-12899 or ORA-01438).
void registerColumnRuleFunction(sqlite3* db);

}  // namespace korva::erp
