#pragma once

// Runs save-rule tables. Evaluation (whether a rule applies or fails, which values it would
// write) only reads; the effects (writes, message boxes, focus, the stop) are applied by
// ExecutaRegras alone, so a table can also be evaluated without touching record or user.

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "parametros/validacao/regra.h"

class QWidget;

namespace korva::parametros::validacao {

struct Falha {
    const Regra* regra = nullptr;
    Recusa recusa;
};

// The group's precondition holds (or there is none).
bool RequisitoAtendido(const Regra& regra, const Contexto& contexto);
// A checking rule's failure with its message; nullopt when it passes (and for completions).
std::optional<Falha> Avalia(const Regra& regra, const Contexto& contexto);
// The columns and values a completing rule writes now; empty when its condition fails.
std::vector<std::pair<const char*, db::Value>> Escritas(const Regra& regra,
                                                        const Contexto& contexto);

// The save's run of the rules, in order: completions write, failures tell the user and
// focus their control; a stop (or a No) raises db::SilentAbort, keeping what was written.
// Run ahead of the save (Contexto::Antecipa) the completions' changes of other data wait
// for the save.
void ExecutaRegras(std::span<const Regra> regras, const Contexto& contexto);

// Every failure of the rules, in order, on a simulating context: completions write into the
// simulated record (so later checks see them), nothing asks, shows, focuses or changes data.
void ListaFalhas(std::span<const Regra> regras, const Contexto& contexto,
                 std::vector<Falha>& falhas);

// Where the user corrects a failure: the rule's focus target, or where it is corrected when
// the save focuses nothing.
const Foco& LocalCorrecao(const Regra& regra);

// Shows the message box of a failure; true when the user may go on (Yes of a confirmation).
bool MostraRecusa(const Recusa& recusa);
// Makes the target control usable (enabled, writable; a coded field's button too) when a page
// rule locked it, so that the user can correct what a failing rule points at. Only while the
// record is being edited.
// Builds the pages the focus points at (every page when it names none) on the open screen.
void ConstroiPaginasDoFoco(TelaDetalhe& detalhe, const Foco& foco);
void LiberaCorrecao(QWidget& tela, const db::Query& registro, const Foco& foco);
// Makes the focus target's pages active and gives its control the focus when it can take it.
void MostraFoco(QWidget& tela, const Foco& foco);
// The focus is already in the target control (for a property-grid row, in its grid).
bool FocoJaNoControle(QWidget& tela, const Foco& foco);

}  // namespace korva::parametros::validacao
