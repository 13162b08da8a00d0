#pragma once

// The text of the parameters record query (MainTable), built from the record's lists: one
// row of korva_ven.parametros per company the session's user may see, with the
// descriptions of its codes. Oracle SQL; each description is a correlated scalar subquery
// so the text stays within the join limits of every engine it runs on.

#include <string>
#include <vector>

namespace korva::parametros {

// Marks every SQL text of this program in the database's session views.
inline constexpr const char* kProgramMarker = "/*PRG#4512*/";

// The whole record of every listed company in one statement.
std::string mainQuerySql();

// The same rows split in two: the own columns and the company's name of every listed
// company, and the description columns of one company (parameter CODIGO_EMPRESA). Together
// they deliver the columns of mainQuerySql in its order.
std::string listQuerySql();
std::string descriptionsQuerySql();

// The description columns of a record given as parameters rather than as stored: one
// parameter per own column, named after it (:CODIGO_EMPRESA, :SERIE, ...). What a record
// whose values were filled from elsewhere shows.
std::string descriptionsForValuesSql();

// The result columns in order: the own columns, then the description columns.
std::vector<std::string> mainQueryColumnNames();

}  // namespace korva::parametros
