#include "parametros/validacao/sobre_gravado.h"

#include "db/connection.h"
#include "db/field.h"
#include "db/query.h"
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

}  // namespace

void GravaSobreOGravado(db::Query& registro) {
    db::Connection& conexao = *registro.GetConnection();
    if (registro.State() != db::DataSetState::Edit || !conexao.InTransaction()) return;
    // What is read next stays as read until this save commits.
    ReservaNumerosJob(conexao);
    const db::Query::StoredRowMerge sobre = registro.MergeStoredRow();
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
}

}  // namespace korva::parametros::validacao
