// Oracle's column rules on the embedded database: a text longer than VARCHAR2(n) is refused
// (ORA-12899), a number too large for NUMBER(p,s) is refused (ORA-01438), and decimals are
// rounded to the column's scale. SQLite keeps whatever it is given, so each table with such
// columns gets triggers: a check before every insert and update, which calls
// ora_regra_coluna (registered by the engine) to fail with Oracle's text, and a rounding
// after it.

#include <string>

#include "db/driver.h"
#include "erp/schema/schema.h"
#include "erp/schema/schema_parts.h"

namespace korva::erp::schema {

namespace {

struct Rule {
    std::string column;
    bool text;  // VARCHAR2(n): the limit is n characters
    int precision;
    int scale;
};

std::vector<Rule> rulesOf(const TableDef& table) {
    std::vector<Rule> rules;
    for (const ColumnDef& column : table.columns) {
        int precision = -1;
        int scale = -1;
        const db::DataType type = db::mapDeclaredType(column.type, &precision, &scale);
        if (precision <= 0) continue;
        if (type == db::DataType::String) {
            rules.push_back({column.name, true, precision, 0});
        } else if (type != db::DataType::Memo && type != db::DataType::Blob &&
                   type != db::DataType::DateTime && type != db::DataType::Unknown) {
            rules.push_back({column.name, false, precision, scale});
        }
    }
    return rules;
}

std::string quoted(const std::string& name) {
    return "\"" + name + "\"";
}

// 10^(precision - scale): the first magnitude the column cannot hold.
std::string limitOf(const Rule& rule) {
    const int digits = rule.precision - rule.scale;
    if (digits <= 0) return "1";
    if (digits <= 18) return "1" + std::string(static_cast<std::size_t>(digits), '0');
    return "1e" + std::to_string(digits);
}

std::string isNumber(const std::string& value) {
    return "typeof(" + value + ") IN ('integer', 'real')";
}

std::string checkTrigger(const TableDef& table, const std::vector<Rule>& rules, const char* event) {
    std::string sql = "CREATE TRIGGER " + quoted(table.name + "#REGRAS_" + event) + " BEFORE " +
                      event + " ON " + quoted(table.name) + "\nBEGIN\n  SELECT CASE";
    for (const Rule& rule : rules) {
        const std::string value = "NEW." + quoted(rule.column);
        const std::string name = "'" + table.name + "." + rule.column + "'";
        if (rule.text) {
            const std::string limit = std::to_string(rule.precision);
            sql += "\n    WHEN length(" + value + ") > " + limit +
                   " THEN ora_regra_coluna(12899, " + name + ", length(" + value + "), " + limit +
                   ")";
        } else {
            sql += "\n    WHEN " + isNumber(value) + " AND abs(round(" + value + ", " +
                   std::to_string(rule.scale) + ")) >= " + limitOf(rule) +
                   " THEN ora_regra_coluna(1438, " + name + ", NULL, NULL)";
        }
    }
    sql += "\n  END;\nEND";
    return sql;
}

// Rounds the stored row's decimals to each column's scale; touches nothing otherwise.
std::string roundingTrigger(const TableDef& table, const std::vector<Rule>& rules,
                            const char* event) {
    std::string set;
    std::string differs;
    for (const Rule& rule : rules) {
        if (rule.text) continue;
        const std::string column = quoted(rule.column);
        const std::string rounded = "round(" + column + ", " + std::to_string(rule.scale) + ")";
        const std::string real = "typeof(" + column + ") = 'real'";
        if (!set.empty()) {
            set += ", ";
            differs += " OR ";
        }
        set += column + " = CASE WHEN " + real + " THEN " + rounded + " ELSE " + column + " END";
        differs += "(" + real + " AND " + column + " <> " + rounded + ")";
    }
    if (set.empty()) return {};
    return "CREATE TRIGGER " + quoted(table.name + "#ESCALA_" + event) + " AFTER " + event +
           " ON " + quoted(table.name) + "\nBEGIN\n  UPDATE " + quoted(table.name) + " SET " + set +
           " WHERE rowid = NEW.rowid AND (" + differs + ");\nEND";
}

}  // namespace

std::vector<std::string> columnRuleStatements() {
    std::vector<std::string> statements;
    for (const TableDef& table : tables()) {
        const std::vector<Rule> rules = rulesOf(table);
        if (rules.empty()) continue;
        for (const char* event : {"INSERT", "UPDATE"}) {
            statements.push_back(checkTrigger(table, rules, event));
            std::string rounding = roundingTrigger(table, rules, event);
            if (!rounding.empty()) statements.push_back(std::move(rounding));
        }
    }
    return statements;
}

}  // namespace korva::erp::schema
