#pragma once

// The hand-written parts of the schema that are not plain tables.

#include <string>
#include <vector>

namespace korva::erp::schema {

std::vector<std::string> indexStatements();
std::vector<std::string> viewStatements();
// Oracle's length, precision and scale rules of every table's columns, as triggers.
std::vector<std::string> columnRuleStatements();

}  // namespace korva::erp::schema
