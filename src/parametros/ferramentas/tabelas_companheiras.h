#pragma once

// The company's companion tables that its parameters carry along when they are copied to
// another company or exported to a file: the lists and sub-dialog tables the pages edit that
// belong to one company only. Each row is written again under the other company with an id of
// its own; what a row refers to stays as it is, but for the few references to records of the
// company itself (its sales regions, its scale workstations), which another company cannot
// use.
//
// Left out on purpose, and never copied, exported or imported:
// - data shared by all companies: the credit approval levels and their users, the freight
//   modalities, the product and material-group columns, the companies that take part in
//   credit and collection (a column of the company's own record);
// - the electronic-invoice contingency authorisations, issued by the tax authority to one
//   establishment and of no use to another;
// - the change log and the scheduled jobs, which record what happened to this company.

#include <span>
#include <string_view>
#include <vector>

namespace korva::parametros {

// A column holding the id of a record that belongs to one company.
struct ReferenciaDaEmpresa {
    std::string_view coluna;
    std::string_view tabela;       // the referred table, with its company column CODIGO_EMPRESA
    std::string_view colunaChave;  // its key
};

struct TabelaCompanheira {
    std::string_view tabela;  // "KORVA_VEN.PERMISSAO_CANCELAR_ROMANEIO"
    std::string_view legenda;
    std::string_view pagina;
    std::string_view colunaEmpresa = "CODIGO_EMPRESA";
    std::string_view colunaId{};   // empty: the row is keyed by its own columns
    std::string_view sequencia{};  // fills colunaId
    // The columns no two rows of one company share (each set on its own).
    std::vector<std::vector<std::string_view>> chavesUnicas{};
    std::vector<ReferenciaDaEmpresa> referencias{};
    // How the difference list shows a row: these columns first, and hours of the day (day
    // fractions) as "HH:MM".
    std::vector<std::string_view> primeiras{};
    std::vector<std::string_view> colunasHora{};
};

std::span<const TabelaCompanheira> TabelasCompanheiras();
// The declared table of that name (case ignored); null for any other.
const TabelaCompanheira* TabelaCompanheiraDeNome(std::string_view tabela);

// The returns-blocking note: a column of the record's table that the record query leaves out
// (the returns page edits it through a query of its own). It travels with the companion rows.
inline constexpr std::string_view kColunaObservacao = "OBSERVACAO";
inline constexpr const char* kLegendaObservacao = "Observação do bloqueio de devolução";
inline constexpr const char* kPaginaObservacao = "Recepção de Produtos";

}  // namespace korva::parametros
