#include "parametros/validacao/sobre_gravado.h"

#include "db/abort.h"
#include "db/connection.h"
#include "db/field.h"
#include "db/query.h"
#include "framework/message_box.h"
#include "parametros/jobs/chamadas_job.h"
#include "parametros/jobs/hora_dia.h"
#include "parametros/jobs/tipos_job.h"

namespace korva::parametros::validacao {

namespace {

std::string textoDaHora(const db::Value& hora) {
    return hora.isNull() ? std::string() : FracaoDiaParaHora(hora.toDouble());
}

// A job's time taken from the stored row: its "HH:MM" text, when the user left it as read,
// shows that time too (the save reads the time from the text).
void acompanhaTexto(db::Query& registro, const db::Field& hora, const db::Value& antes) {
    for (const TipoJob& tipo : TiposJob()) {
        if (hora.FieldName() != tipo.colunaHora) continue;
        db::Field& texto = registro.FieldByName(tipo.colunaTexto);
        if (texto.AsString() == textoDaHora(antes)) {
            texto.SetAsString(textoDaHora(hora.AsVariant()));
        }
    }
}

bool ehColuna(const db::Field& campo, const char* coluna) {
    return coluna && campo.FieldName() == coluna;
}

// Both changed it: the job numbers and the next exposure date are the synchronisation's, which
// works them out again from the jobs as stored; the time of a job other companies share is
// theirs too (their saves write it into this row), so the user is asked before it is moved
// again; any other column keeps this save's value. (Refusing those instead would also refuse
// the session's own writes beside the record, such as a page's default week stored before the
// save, which the record cannot tell from another session's.)
db::Query::MergeRule regraDoConflito(const db::Field& campo) {
    if (campo.FieldName() == "DESC_PROXIMA_EXEC_MEC") return db::Query::MergeRule::TakeStored;
    for (const TipoJob& tipo : TiposJob()) {
        if (ehColuna(campo, tipo.colunaNumero)) return db::Query::MergeRule::TakeStored;
        if (tipo.atualizacaoOutras && ehColuna(campo, tipo.colunaHora)) {
            return db::Query::MergeRule::KeepMine;
        }
    }
    return db::Query::MergeRule::KeepMine;
}

bool horarioCompartilhado(const db::Field& campo) {
    for (const TipoJob& tipo : TiposJob()) {
        if (tipo.atualizacaoOutras && ehColuna(campo, tipo.colunaHora)) return true;
    }
    return false;
}

}  // namespace

void GravaSobreOGravado(db::Query& registro) {
    db::Connection& conexao = *registro.GetConnection();
    if (registro.State() != db::DataSetState::Edit || !conexao.InTransaction()) return;
    // What is read next stays as read until this save commits.
    ReservaNumerosJob(conexao);
    const db::Query::StoredRowMerge sobre = registro.MergeStoredRow(regraDoConflito);
    if (!sobre.conflicting.empty()) {
        std::string colunas;
        for (const db::Field* campo : sobre.conflicting) {
            colunas += (colunas.empty() ? "" : ", ") + campo->FieldName();
        }
        throw db::DatabaseError(std::string(kAlteradoPorOutroUsuario) + colunas + ".");
    }
    for (std::size_t i = 0; i < sobre.taken.size(); ++i) {
        acompanhaTexto(registro, *sobre.taken[i], sobre.takenBefore[i]);
    }
    // Asked with no lock held (the save is rolled back, asks, and runs again).
    for (std::size_t i = 0; i < sobre.kept.size(); ++i) {
        if (!horarioCompartilhado(*sobre.kept[i])) continue;
        const QString pergunta = QString::fromUtf8(kHorarioGravadoPorOutro) +
                                 QString::fromStdString(textoDaHora(sobre.keptStored[i])) + " (" +
                                 QString::fromStdString(sobre.kept[i]->FieldName()) +
                                 QString::fromUtf8(kFimHorarioGravadoPorOutro);
        if (framework::Confirma(pergunta) != QMessageBox::Yes) db::Abort();
    }
}

}  // namespace korva::parametros::validacao
