#pragma once

// The own columns of KORVA_VEN.PARAMETROS, the sales-module parameters of one company.
// This list is the single source for the table, the module's main query and its tests.

#include <span>
#include <string_view>

namespace korva::erp::schema {

struct ParametrosColumn {
    std::string_view name;
    std::string_view type;  // Oracle declared type
    std::string_view page;  // caption of the detail-screen page that edits it
};

// Page names for columns that no page of the detail screen edits.
inline constexpr std::string_view kPageCabecalho = "Cabeçalho";
inline constexpr std::string_view kPageRegras = "(regras de gravação)";
inline constexpr std::string_view kPageSemUso = "(sem uso no módulo)";

inline constexpr std::string_view kParametrosTable = "KORVA_VEN.PARAMETROS";

// The 515 own columns in the order the main query selects them; CODIGO_EMPRESA first.
std::span<const ParametrosColumn> parametrosOwnColumns();
// Columns the table has beyond those the module reads (OBSERVACAO).
std::span<const ParametrosColumn> parametrosExtraColumns();

}  // namespace korva::erp::schema
