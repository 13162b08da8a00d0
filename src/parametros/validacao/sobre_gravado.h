#pragma once

// Two administrators editing the same company: the save that comes second waits for the first
// (the lock on the parameters table orders the writers) and then writes only what its own user
// changed, on top of the row the first one stored: the columns its user left as read take the
// first one's values before the validation and the jobs run. Where both changed the time of a
// job other companies share, the user is asked before it is moved again; for any other column
// both changed, the later save's value stands.

namespace korva::db {
class Query;
}

namespace korva::parametros::validacao {

// The refusal, followed by the columns both changed (for a rule that refuses a column).
inline constexpr const char* kAlteradoPorOutroUsuario =
    "Outro usuário gravou os parâmetros desta empresa enquanto você os alterava e mudou também "
    "o que você alterou. Nada foi gravado: feche a tela e abra o registro de novo para ver o que "
    "está gravado e refazer a sua alteração. Colunas alteradas pelos dois: ";

// The time of a job other companies share, changed by both: the question, with the stored
// time and column between its two parts.
inline constexpr const char* kHorarioGravadoPorOutro =
    "Atenção! Enquanto você alterava esta empresa, outro usuário gravou o horário ";
inline constexpr const char* kFimHorarioGravadoPorOutro =
    ") para este JOB, deseja realmente alterar o horário do JOB?";

// Not yet called by the save: the session's own writes beside the record (a page's default
// week, stored before the save) read as another session's; they need telling apart first.
// First step of a save of an edited record, inside its transaction (nothing otherwise): takes
// the writers' lock, then sets the record over the stored row (db::Query::MergeStoredRow),
// the typed times of the jobs following the times taken; a conflict raises the refusal.
void GravaSobreOGravado(db::Query& registro);

}  // namespace korva::parametros::validacao
