#pragma once

// The save rules that a table row cannot say by itself: routines of the list form and of the
// detail screen, and the tests that several rows share. Each only reads, except the ICMS
// account routine, which the rule runs before its test.

#include <optional>
#include <string>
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
// What the ICMS account routine would write, into the simulated record; the account's
// flags are then read afresh for the record's commitment.
void SimulaContaContabilIcms(const Contexto& contexto);

// --- partners, layouts and expenses -------------------------------------------------------

// Price tables sharing a number (within the company with the record's flag, across companies
// without): the warning with the tables named.
std::optional<Recusa> NumeroTabelaRepetido(const Contexto& contexto);
// The commission species named by CODIGO_ESPECIE_CREDITO is not registered.
std::optional<Recusa> EspecieComissaoInexistente(const Contexto& contexto);
// The id of the carrier entity that issues CT-e with the code CODIGO_EMITENTE; null when
// there is none.
db::Value EmitenteIdEntidade(const Contexto& contexto);
// The export layout of the column is inactive or does not exist.
bool LayoutInativo(const Contexto& contexto, std::string_view coluna);
// The expense type of the code column: not registered (`semRegistro`) or not a credit.
std::optional<Recusa> DespesaRecusada(const Contexto& contexto, std::string_view colunaCodigo,
                                      const char* semRegistro);
// The entity of the code in the column, looked up by `busca`, is inactive (a code without
// entity gives id 0, which is inactive too).
bool EntidadeInativa(const Contexto& contexto, const Busca& busca);
// The emitter lookup: carriers that issue CT-e, by entity code.
extern const Busca kBuscaEmitente;

// --- integrations, billing and order rules -------------------------------------------------

// The Safe Trace customer list of the detail screen: customers active in the integration.
bool ExisteClienteSafeTrace(const Contexto& contexto);
// Switches every customer out of Safe Trace when no other company integrates.
void DesativaClientesSafeTrace(const Contexto& contexto);
// The ERP bills with method M.
bool CalculoFaturamentoMetodoM(const Contexto& contexto);
// The registration type typed (CODIGO_TIPO_CADASTRO): its id, null when not registered.
db::Value IdTipoCadastroDigitado(const Contexto& contexto);
// The current user may give records the registration type typed.
bool PodeAlterarTipoCadastro(const Contexto& contexto);
// The return-blocking sector and block reason, as the ERP registers them.
std::optional<Recusa> SetorBloqueioRecusado(const Contexto& contexto);
std::optional<Recusa> MotivoBloqueioRecusado(const Contexto& contexto);
// The return-blocking note as its query (or, without it, the record) holds it.
std::string ObservacaoBloqueioDevolucao(const Contexto& contexto);

}  // namespace korva::parametros::validacao
