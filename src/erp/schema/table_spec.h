#pragma once

// Compact declarative form of a table, kept in the per-area table lists:
// columns as "NAME TYPE, NAME TYPE, ..." and the key as "COL, COL".

#include <span>
#include <string_view>
#include <vector>

#include "erp/schema/schema.h"

namespace korva::erp::schema {

struct TableSpec {
    std::string_view name;
    std::string_view key;
    std::string_view columns;
};

// Parses the specs into table definitions; a malformed spec throws std::logic_error.
std::vector<TableDef> parseTableSpecs(std::span<const TableSpec> specs);

// The per-area lists, in creation order.
std::span<const TableSpec> sharedTableSpecs();   // KORVA
std::span<const TableSpec> fiscalTableSpecs();   // KORVA_FIS, KORVA_NFE
std::span<const TableSpec> financeTableSpecs();  // KORVA_FIN
std::span<const TableSpec>
materialsTableSpecs();  // KORVA_MAT, KORVA_GER, KORVA_PCP, KORVA_FRO, KORVA_RH
std::span<const TableSpec> salesTableSpecs();      // KORVA_VEN master data
std::span<const TableSpec> companionTableSpecs();  // companions of KORVA_VEN.PARAMETROS

}  // namespace korva::erp::schema
