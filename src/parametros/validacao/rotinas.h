#pragma once

// The save rules that a table row cannot say by itself: routines of the list form and of the
// detail screen, and the tests that several rows share. Each only reads, except the ICMS
// account routine, which the rule runs before its test.

#include <optional>
#include <string_view>

#include "db/value.h"
#include "parametros/validacao/regra.h"

namespace korva::parametros::validacao {

// The DANFE text's consumer section: true unless a start marker appears without an end
// marker after it.
bool ValidaTrechoConsumidorFinal(std::string_view texto);

// The order category in the column may not be used: the routine's own message.
std::optional<Recusa> CategoriaPedidoRecusada(const Contexto& contexto, std::string_view coluna);

// The name of the record's company as the detail screen's company list gives it; the
// column's current value when the list does not hold the company.
db::Value NomeEmpresa(const Contexto& contexto);

// Commitment test: an active financial commitment of that code exists.
bool EmpenhoFinanceiroAtivo(const Contexto& contexto, std::string_view coluna);
// Entry-category test: the entry category is active (a missing one is not).
bool CategoriaEntradaAtiva(const Contexto& contexto, std::string_view coluna);
// Cost-object test: the cost object is active and linked to the account.
bool ObjetoCustoPermitido(const Contexto& contexto, const db::Value& conta,
                          const db::Value& objeto);

// The ICMS account routine of the detail screen for EMPENHO_ICMS.
void VerificaContaContabilIcms(const Contexto& contexto);
// The detail screen's account queries, when open: whether the account has cost centres,
// how many cost objects it links, and its id. The ICMS-ST query counts only while open.
bool ContaIcmsStAberta(const Contexto& contexto);
double PossuiCentroCustoIcmsSt(const Contexto& contexto);
double PossuiObjetoCustoIcmsSt(const Contexto& contexto);
db::Value ContaContabilIcmsSt(const Contexto& contexto);
double PossuiObjetoCustoIcms(const Contexto& contexto);
db::Value ContaContabilIcms(const Contexto& contexto);

}  // namespace korva::parametros::validacao
