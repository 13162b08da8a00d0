#pragma once

// One row of a save-rule table. A rule either completes the record (writes derived or
// default values when its condition holds) or checks it (its condition is the failure; the
// message then tells the user, the focus shows the offending control, and the effect stops
// the save, only warns, or asks). The interpreter (interpretador.h) keeps the evaluation of
// a row apart from its effects, so the same table can also be checked without writing.

#include <optional>
#include <string>
#include <vector>

#include "db/value.h"
#include "parametros/validacao/contexto.h"

namespace korva::parametros::validacao {

enum class TipoMensagem {
    Nenhuma,
    Erro,         // error icon, OK
    Aviso,        // warning icon, OK
    Simples,      // no icon, OK
    Confirmacao,  // question, Yes and No; only Yes goes on
};

enum class Efeito {
    Completa,  // writes its columns when the condition holds
    Para,      // on failure: message, focus, the save stops silently
    Avisa,     // on failure: message, the save goes on
    Pergunta,  // on failure: confirmation; No stops the save
};

// Where a failing rule sends the user: the pages to make active, outermost first (their
// objectNames), and the control to focus, by objectName or, failing that, as the data-aware
// control bound to `coluna` on the innermost page (a property-grid row bound to it becomes
// the grid's focused row). Pages or a control not built yet are left out; the rule still
// tells and stops. `legenda` names the page as the user reads it.
struct Foco {
    std::vector<const char*> paginas;
    const char* controle = nullptr;
    const char* coluna = nullptr;
    const char* legenda = nullptr;
};

// A message a rule found by itself (a routine's own message instead of the row's).
struct Recusa {
    TipoMensagem tipo = TipoMensagem::Erro;
    std::string texto;
    std::string titulo;  // empty: the module's caption
};

using Condicao = bool (*)(const Contexto&);
using Valor = db::Value (*)(const Contexto&);
using Verificacao = std::optional<Recusa> (*)(const Contexto&);
using Acao = void (*)(const Contexto&);

// A column a completing rule writes: a computed value or a lookup.
struct Escrita {
    const char* coluna = nullptr;
    Valor valor = nullptr;
    Busca busca{};
};

struct Regra {
    const char* id = nullptr;
    // The group's precondition (all rules of a group skip without it); null: always.
    Condicao requisito = nullptr;
    // A routine of the screen run first, only when the save runs (it may write).
    Acao prepara = nullptr;
    // Completing rules: when the columns are written (null: always). Checking rules: the
    // failure; with a `verificacao`, when that routine is asked (null: always).
    Condicao condicao = nullptr;
    // A check whose message is found by a routine: the failure with that message, or nullopt.
    Verificacao verificacao = nullptr;
    const char* mensagem = nullptr;
    TipoMensagem tipo = TipoMensagem::Nenhuma;
    Foco foco{};
    std::vector<Escrita> escritas{};
    Efeito efeito = Efeito::Completa;
    // Where the user corrects a failure when the save itself focuses nothing: the list of
    // every problem ("Verifica") shows that page and control.
    Foco onde{};
    // The message is left out (the save still stops) while the focus target already holds
    // the focus: the user is correcting it there.
    bool silenciosaComFoco = false;
    // Columns a failing check clears before it stops.
    std::vector<const char*> limpa{};
    // A completion's change of other data, run by the save after its writes (never by the
    // check that only lists problems).
    Acao grava = nullptr;
    // What `prepara` would write, written into a simulated record instead (the check that
    // only lists problems runs this in place of `prepara`).
    Acao simula = nullptr;
};

}  // namespace korva::parametros::validacao
