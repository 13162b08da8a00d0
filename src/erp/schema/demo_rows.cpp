/*
 * Turns DemoRows sets into SQL INSERT statements, one per row, rendering each value as a literal.
 * demoDataStatements collects companies, master data and parameters in that order.
 */
#include "erp/schema/demo_rows.h"

#include "erp/schema/schema.h"

namespace korva::erp::schema {

namespace {

// Empty text also becomes NULL. Each single quote is doubled, so it's becomes 'it''s'.
std::string literal(const db::Value& v) {
    if (v.isNull()) return "NULL";
    if (v.isNumber()) return v.toText();
    const std::string text = v.toText();
    if (text.empty()) return "NULL";
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c;
        if (c == '\'') quoted += '\'';
    }
    return quoted + "'";
}

}  // namespace

void appendInserts(const DemoRows& rows, std::vector<std::string>& out) {
    // The table name is double-quoted; the column text is inserted exactly as given.
    const std::string head =
        "INSERT INTO \"" + std::string(rows.table) + "\" (" + rows.columns + ") VALUES (";
    for (const auto& row : rows.rows) {
        std::string sql = head;
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i) sql += ", ";
            sql += literal(row[i]);
        }
        out.push_back(sql + ")");
    }
}

std::vector<std::string> demoDataStatements() {
    std::vector<std::string> out;
    // Statement order follows part order, then set order within each part.
    for (auto part : {demoCompanies(), demoMasterData(), demoParametros()}) {
        for (const auto& rows : part) appendInserts(rows, out);
    }
    return out;
}

}  // namespace korva::erp::schema
