/*
 * Turns the table definitions into CREATE TABLE text and gathers it, together with the index, view
 * and column-rule statements, into one ordered list of SQL statements.
 */
#include <string>

#include "erp/schema/schema.h"
#include "erp/schema/schema_parts.h"

namespace korva::erp::schema {

std::string createTableSql(const TableDef& table) {
    std::string sql = "CREATE TABLE \"" + table.name + "\" (";
    bool first = true;
    for (const auto& c : table.columns) {
        // Only the first column skips the comma, so columns a INT and b TEXT with key a give ("a"
        // INT, "b" TEXT, PRIMARY KEY ("a")), each item on its own indented line.
        sql += first ? "\n  " : ",\n  ";
        first = false;
        sql += "\"" + c.name + "\" " + c.type;
    }
    if (!table.key.empty()) {
        sql += ",\n  PRIMARY KEY (";
        for (std::size_t i = 0; i < table.key.size(); ++i) {
            if (i) sql += ", ";
            sql += "\"" + table.key[i] + "\"";
        }
        sql += ")";
    }
    sql += "\n)";
    return sql;
}

std::vector<std::string> schemaStatements() {
    std::vector<std::string> statements;
    for (const auto& t : tables()) statements.push_back(createTableSql(t));
    for (auto& s : indexStatements()) statements.push_back(std::move(s));
    for (auto& s : viewStatements()) statements.push_back(std::move(s));
    for (auto& s : columnRuleStatements()) statements.push_back(std::move(s));
    return statements;
}

}  // namespace korva::erp::schema
