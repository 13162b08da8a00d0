#pragma once

// The price-table number check: price tables that share a number confuse every screen that
// picks a table by number, so saving the parameters (and the orders page's filter box) refuse
// them while they exist.

#include <QString>
#include <optional>

namespace korva::db {
class Connection;
}

namespace korva::parametros {

// With `descentralizada` only the company's own tables count, without it those of every
// company. When tables share a number: the warning titled ".:: Advertência ::." naming them,
// then SilentAbort. Nothing when all numbers are distinct.
void VerificaNumeroTabelaUnico(db::Connection& conexao, bool descentralizada, double codigoEmpresa);

// The warning's text when tables share a number, without telling the user; nullopt when all
// numbers are distinct.
std::optional<QString> TextoNumeroTabelaRepetido(db::Connection& conexao, bool descentralizada,
                                                 double codigoEmpresa);
inline constexpr const char* kTituloNumeroTabela = ".:: Advertência ::.";

}  // namespace korva::parametros
