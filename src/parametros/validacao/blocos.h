#pragma once

// The save validation of the parameters record as one ordered sequence of blocks: rule
// tables and the job synchronisation between them. Each block runs to its end before the
// next begins; the first stop ends everything.

#include <span>
#include <vector>

#include "parametros/validacao/interpretador.h"
#include "parametros/validacao/regra.h"

namespace korva::parametros::validacao {

struct Bloco {
    int ordem;
    const char* descricao;
    // A rule table (possibly still empty) or a routine.
    std::span<const Regra> (*regras)() = nullptr;
    void (*rotina)(const Contexto&) = nullptr;
};

std::span<const Bloco> BlocosValidacao();

// Runs every block in order on the record being posted.
void ValidaRegistro(const Contexto& contexto);

// The same run ahead of the save, with no transaction: every message and question of it
// shows, and it changes nothing but the record (the detail form's questions before its save).
void PerguntasDaGravacao(db::Query& registro, TelaLista& lista);

// Every failing check of every block on the record as it stands, in order: the context is
// turned into a simulation, so nothing is written, asked, shown or scheduled.
std::vector<Falha> VerificaRegistro(Contexto& contexto);

}  // namespace korva::parametros::validacao
