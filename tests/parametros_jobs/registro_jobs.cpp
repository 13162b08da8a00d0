/*
 * Sets a record's fields the way the parameter pages do when a scheduled routine is switched on or
 * off. Each kind is found by its letter through TipoJobDe, and ligaTodos applies ligaJob with one
 * time to every kind TiposJob lists.
 */
#include "registro_jobs.h"

#include "db/field.h"
#include "db/query.h"
#include "parametros/jobs/tipos_job.h"

namespace korva::parametros::testing {

void ligaJob(db::Query& registro, char letra, const std::string& hora) {
    const TipoJob& tipo = TipoJobDe(letra);
    registro.FieldByName(tipo.colunaLigada).SetAsInteger(1);
    registro.FieldByName(tipo.colunaTexto).SetAsString(hora);
    // The notice ('N') gets auto text 1 only when the field holds zero; any other value already
    // chosen is kept.
    if (letra == 'N' && registro.FieldByName("ID_AUTO_TEXTO").AsInteger() == 0) {
        registro.FieldByName("ID_AUTO_TEXTO").SetAsInteger(1);
    }
    // The inactivity routine needs its day limits (the save refuses it without them).
    if (letra == 'I') {
        for (const char* dias : {"QUANTIDADE_DIAS_DESBLOQUEADO", "ULTIMA_COMPRA_REALIZADA"}) {
            if (registro.FieldByName(dias).IsNull()) registro.FieldByName(dias).SetAsInteger(90);
        }
    }
}

void desligaJob(db::Query& registro, char letra) {
    registro.FieldByName(TipoJobDe(letra).colunaLigada).SetAsInteger(0);
}

void ligaTodos(db::Query& registro, const std::string& hora) {
    for (const TipoJob& tipo : TiposJob()) ligaJob(registro, tipo.letra, hora);
}

}  // namespace korva::parametros::testing
