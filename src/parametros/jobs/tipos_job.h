#pragma once

// The seven scheduled routines of the parameters record, as data: which columns switch a
// routine on and keep its time and job number, what the job runs, and the hour edits that
// type its time on the pages.

#include <span>

namespace korva::db {
class Query;
}

namespace korva::parametros {

class TelaLista;

// How the routine's job is shared.
enum class PosseJob {
    NumeroFixo,     // one job of a fixed number for every company (N)
    Compartilhado,  // one job for every company that switches the routine on (P, T, I, D, M)
    DaEmpresa,      // one job per company (E)
};

// When the time is required for a routine switched on.
enum class HoraExigida { Nunca, SeNulaOuZero, SeNula };

struct TipoJob {
    char letra;  // the kind's letter, also Q_ValidaJob's TIPO
    PosseJob posse;
    const char* colunaLigada;  // the switch: on when 1
    const char* colunaTexto;   // the time as "HH:MM" text (the hour edit's column)
    const char* colunaHora;    // the time as a fraction of a day
    const char* colunaNumero;  // the job number; nullptr for the fixed number
    // The routine the job runs; nullptr when the record names it (colunaRotina).
    const char* rotina;
    const char* argumentos;    // the routine's arguments as written in the job, or ""
    const char* colunaRotina;  // the column naming the routine; nullptr otherwise
    const char* rotuloRotina;  // that column's label on its page
    bool comEmpresa;           // the job sets the record's company first
    HoraExigida horaExigida;
    const char* avisoHora;    // the warning when the time is required and missing
    const char* fimPergunta;  // the end of the question about another company's time
    db::Query TelaLista::*atualizacaoOutras;  // nullptr: no other-company update
};

inline constexpr int kNumeroJobNotificacao = 200001;
inline constexpr const char* kRotinaInadimplenciaPadrao =
    "KORVA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA";

// The kinds in the order the save synchronises them: N, P, T, I, D, M, E.
std::span<const TipoJob> TiposJob();
const TipoJob& TipoJobDe(char letra);

// An hour edit of a page: a masked edit ("!90:00;1;_") over the text column whose exit rule
// keeps the time column in step.
struct EdicaoHora {
    const char* pagina;      // page › sub-page, as the tabs name them
    const char* objectName;  // the edit
    const char* colunaTexto;
    const char* colunaHora;
    char tipoJob;
};

inline constexpr const char* kMascaraHora = "!90:00;1;_";

std::span<const EdicaoHora> EdicoesHora();
// The declaration of the edit of that objectName, or nullptr.
const EdicaoHora* EdicaoHoraDe(const char* objectName);

}  // namespace korva::parametros
