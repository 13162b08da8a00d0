/*
 * Builds the SQL of the list screen's job queries from the TiposJob table. Q_ValidaJob is one
 * UNION ALL of a select per kind with other-company updates, and each branch only yields rows when
 * :TIPO equals that kind's letter. Each such kind's update query, reached through a pointer to a
 * member of TelaLista, gets a block that copies the hour into the other companies' rows.
 * ConfiguraConsultasJobs must run before those queries are opened or executed.
 */
#include "parametros/jobs/consultas_job.h"

#include <string>

#include "db/query.h"
#include "parametros/jobs/tipos_job.h"
#include "parametros/registro/main_query_sql.h"
#include "parametros/registro/telas.h"

namespace korva::parametros {

namespace {

// One select per kind that has other-company rows to look at, each guarded by its letter.
std::string textoValidaJob() {
    std::string texto;
    for (const TipoJob& tipo : TiposJob()) {
        if (!tipo.atualizacaoOutras) continue;
        // The separator goes only between branches, never before the first.
        if (!texto.empty()) texto += "UNION ALL\n";
        const std::string hora = std::string("P.") + tipo.colunaHora;
        const bool semHora = tipo.posse == PosseJob::NumeroFixo;
        // The program marker is added once, right after the first SELECT. NumeroFixo kinds read no
        // hour column: they select the constant 1 and a NULL description.
        texto += std::string("SELECT ") + (texto.empty() ? kProgramMarker : "") + " " +
                 (semHora ? std::string("1") : hora) + " HORARIO_JOB, " +
                 (semHora ? std::string("NULL")
                          : "SUBSTR(KORVA.CONVERTE_NUMERO_EM_HORAS(" + hora + "),1,10)") +
                 " DESC_HR_EXECUCAO_CANCEL_PED\n  FROM KORVA_VEN.PARAMETROS P\n WHERE :TIPO = '" +
                 tipo.letra + "' AND P.CODIGO_EMPRESA <> :CODIGO_EMPRESA AND P." +
                 tipo.colunaLigada + " = 1\n";
    }
    return texto;
}

// Every other company that switches the routine on takes the time (and the job number).
std::string textoAtualizacao(const TipoJob& tipo) {
    std::string texto = std::string("begin\n  UPDATE ") + kProgramMarker +
                        " KORVA_VEN.PARAMETROS SET " + tipo.colunaHora + " = :HORA";
    // Kinds without a number column leave the other rows' job number untouched, and their text has
    // no :NUMERO_JOB.
    if (tipo.colunaNumero) texto += std::string(", ") + tipo.colunaNumero + " = :NUMERO_JOB";
    texto += std::string("\n   WHERE CODIGO_EMPRESA <> :CODIGO_EMPRESA AND ") + tipo.colunaLigada +
             " = 1;\nend;";
    return texto;
}

}  // namespace

void ConfiguraConsultasJobs(TelaLista& lista) {
    // The text is set first, so the parameters typed below are the ones its text names.
    lista.Q_ValidaJob.SetSQLText(textoValidaJob());
    lista.Q_ValidaJob.ParamByName("CODIGO_EMPRESA").SetDataType(db::DataType::Float);
    lista.Q_ValidaJob.ParamByName("TIPO").SetDataType(db::DataType::String);
    for (const TipoJob& tipo : TiposJob()) {
        if (!tipo.atualizacaoOutras) continue;
        db::Query& atualizacao = lista.*tipo.atualizacaoOutras;
        atualizacao.SetSQLText(textoAtualizacao(tipo));
        atualizacao.ParamByName("CODIGO_EMPRESA").SetDataType(db::DataType::Float);
        atualizacao.ParamByName("HORA").SetDataType(db::DataType::Float);
        // Only texts built with a number column contain NUMERO_JOB.
        if (tipo.colunaNumero) {
            atualizacao.ParamByName("NUMERO_JOB").SetDataType(db::DataType::Float);
        }
    }
}

}  // namespace korva::parametros
