#pragma once

// Compact declarative form of a table, kept in the per-area table lists:
// columns as "NAME TYPE, NAME TYPE, ..." and the key as "COL, COL".

#include <span>
#include <string_view>
#include <vector>

#include "erp/schema/schema.h"

namespace korva::erp::schema {

struct TableLayout {
    std::string_view name;
    std::string_view key;
    std::string_view columns;
};

// Parses the layouts into table definitions; a malformed layout throws std::logic_error.
std::vector<TableDef> parseTableLayouts(std::span<const TableLayout> layouts);

// The per-area lists, in creation order.
std::span<const TableLayout> sharedTableLayouts();   // KORVA
std::span<const TableLayout> fiscalTableLayouts();   // KORVA_FIS, KORVA_NFE
std::span<const TableLayout> financeTableLayouts();  // KORVA_FIN
std::span<const TableLayout>
materialsTableLayouts();  // KORVA_MAT, KORVA_GER, KORVA_PCP, KORVA_FRO, KORVA_RH
std::span<const TableLayout> salesTableLayouts();      // KORVA_VEN master data
std::span<const TableLayout> companionTableLayouts();  // companions of KORVA_VEN.PARAMETROS

}  // namespace korva::erp::schema
