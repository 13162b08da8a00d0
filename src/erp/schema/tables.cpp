/*
 * Builds the one table catalogue on first use and looks tables and columns up in it by
 * case-insensitive name. buildTables appends the parsed layouts of the shared, fiscal, finance,
 * materials and sales areas, then KORVA_VEN.PARAMETROS assembled from its column lists, then its
 * companions. tables() caches the result in a function-local static, so the pointers returned by
 * findTable and column stay valid for the rest of the program.
 */
#include <algorithm>
#include <cctype>
#include <string>

#include "erp/schema/parametros_columns.h"
#include "erp/schema/schema.h"
#include "erp/schema/table_layout.h"

namespace korva::erp::schema {

namespace {

// Lengths must match before comparing, which also keeps std::equal within b; each byte pair is
// compared after std::toupper.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

TableDef parametrosTable() {
    // Own columns come before the extra ones, so the table keeps the main query's column order and
    // ends with OBSERVACAO.
    TableDef table{std::string(kParametrosTable), {}, {"CODIGO_EMPRESA"}};
    for (const auto& c : parametrosOwnColumns()) {
        table.columns.push_back({std::string(c.name), std::string(c.type)});
    }
    for (const auto& c : parametrosExtraColumns()) {
        table.columns.push_back({std::string(c.name), std::string(c.type)});
    }
    return table;
}

std::vector<TableDef> buildTables() {
    std::vector<TableDef> all;
    for (const auto layouts : {sharedTableLayouts(), fiscalTableLayouts(), financeTableLayouts(),
                               materialsTableLayouts(), salesTableLayouts()}) {
        auto parsed = parseTableLayouts(layouts);
        all.insert(all.end(), parsed.begin(), parsed.end());
    }
    // PARAMETROS is placed after the sales master data and before its companion tables, following
    // the creation order.
    all.push_back(parametrosTable());
    auto companions = parseTableLayouts(companionTableLayouts());
    all.insert(all.end(), companions.begin(), companions.end());
    return all;
}

}  // namespace

const ColumnDef* TableDef::column(std::string_view columnName) const {
    for (const auto& c : columns) {
        if (equalsIgnoreCase(c.name, columnName)) return &c;
    }
    return nullptr;
}

const std::vector<TableDef>& tables() {
    static const std::vector<TableDef> all = buildTables();
    return all;
}

const TableDef* findTable(std::string_view qualifiedName) {
    for (const auto& t : tables()) {
        if (equalsIgnoreCase(t.name, qualifiedName)) return &t;
    }
    return nullptr;
}

}  // namespace korva::erp::schema
