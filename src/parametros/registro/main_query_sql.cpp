#include "parametros/registro/main_query_sql.h"

#include <string_view>

#include "erp/schema/parametros_columns.h"
#include "parametros/registro/record_columns.h"

namespace korva::parametros {

namespace {

std::string literal(const db::Value& value) {
    if (value.isText()) return "'" + value.text() + "'";
    return value.toText();
}

const NullValue* findNullValue(std::string_view column) {
    for (const auto& entry : nullValues()) {
        if (entry.column == column) return &entry;
    }
    return nullptr;
}

std::string ownColumnItem(std::string_view column) {
    const std::string name(column);
    if (const NullValue* nv = findNullValue(column)) {
        return "NVL(P." + name + ", " + literal(nv->value) + ") " + name;
    }
    return "P." + name;
}

// The looked-up row's condition: its key equals the record's code, within the join's scope.
std::string lookupCondition(const DescriptionJoin& join) {
    std::string condition = "J." + join.key + " = P." + join.ownColumn;
    if (!join.scope.empty()) condition += " AND (" + join.scope + ")";
    return condition;
}

std::string lookupItem(const DescriptionJoin& join, const Delivered& column) {
    // A scoped key may match more than one row (the same account number in the company and
    // in its parent); one description per record, never a duplicated record.
    const std::string selected =
        join.scope.empty() ? "J." + column.column : "MIN(J." + column.column + ")";
    return "(SELECT " + selected + " FROM " + join.table + " J WHERE " + lookupCondition(join) +
           ") " + column.as;
}

std::vector<std::string> ownItems() {
    std::vector<std::string> items;
    for (const auto& column : erp::schema::parametrosOwnColumns()) {
        items.push_back(ownColumnItem(column.name));
    }
    items.push_back(std::string(kCompanyJoin.alias) + "." + std::string(kCompanyJoin.delivered));
    return items;
}

std::vector<std::string> descriptionItems() {
    std::vector<std::string> items;
    for (const auto& join : descriptionJoins()) {
        for (const auto& column : join.delivered) items.push_back(lookupItem(join, column));
    }
    for (const auto& column : computedColumns()) {
        items.push_back(column.expression + " " + column.name);
    }
    return items;
}

std::string selectList(const std::vector<std::string>& items) {
    std::string sql = "SELECT ";
    sql += kProgramMarker;
    sql += "\n";
    for (std::size_t i = 0; i < items.size(); ++i) {
        sql += "  " + items[i] + (i + 1 < items.size() ? ",\n" : "\n");
    }
    return sql;
}

// The records the user may see, with the company's name. Whatever their codes point at: a
// code that matches nothing (within its scope) leaves its description empty, and the user
// can still open the record to correct it.
std::string listFromWhere() {
    const std::string companyAlias(kCompanyJoin.alias);
    const std::string companyKey(kCompanyJoin.key);
    std::string sql = "FROM korva_ven.parametros P, " + std::string(kCompanyJoin.table) + " " +
                      companyAlias + "\n";
    sql += "WHERE P." + companyKey + " = " + companyAlias + "." + companyKey + "\n";
    sql += "  AND P.CODIGO_EMPRESA IN (SELECT X.CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS X)\n";
    sql += "ORDER BY P.CODIGO_EMPRESA";
    return sql;
}

}  // namespace

std::string mainQuerySql() {
    std::vector<std::string> items = ownItems();
    for (auto& item : descriptionItems()) items.push_back(std::move(item));
    return selectList(items) + listFromWhere();
}

std::string listQuerySql() {
    return selectList(ownItems()) + listFromWhere();
}

std::string descriptionsQuerySql() {
    return selectList(descriptionItems()) +
           "FROM korva_ven.parametros P\nWHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA";
}

std::string descriptionsForValuesSql() {
    std::string row = "(SELECT ";
    bool first = true;
    for (const auto& column : erp::schema::parametrosOwnColumns()) {
        const std::string name(column.name);
        row += (first ? ":" : ", :") + name + " " + name;
        first = false;
    }
    return selectList(descriptionItems()) + "FROM " + row + " FROM DUAL) P";
}

std::vector<std::string> mainQueryColumnNames() {
    std::vector<std::string> names;
    for (const auto& column : erp::schema::parametrosOwnColumns()) {
        names.emplace_back(column.name);
    }
    for (auto& name : descriptionColumnNames()) names.push_back(std::move(name));
    return names;
}

}  // namespace korva::parametros
