/*
 * Runs the scheduled-job statements on the record's connection: single-value reads of DBA_JOBS and
 * KORVA_VEN.PARAMETROS, the job packages' create and drop calls, and the table lock. Every read
 * goes through valorUnico, which opens a query, binds the named values and returns the first
 * column of the first row. The number calls depend on order: the lock must be taken before
 * ProximoNumeroJob so that the number drawn stays unused until the transaction ends.
 */
#include "parametros/jobs/chamadas_job.h"

#include <cmath>

#include "db/connection.h"
#include "db/query.h"
#include "parametros/jobs/hora_dia.h"
#include "parametros/jobs/tipos_job.h"
#include "parametros/registro/main_query_sql.h"

namespace korva::parametros {

namespace {

using namespace std::string_literals;

// Gives a null Value when the query returns no row. Aggregate reads (MIN, NVL(max)) always return
// one row, so for them null means no match was found.
db::Value valorUnico(db::Connection& conexao, const std::string& sql,
                     const std::vector<db::NamedValue>& parametros = {}) {
    db::Query consulta(&conexao);
    consulta.SetSQLText(sql);
    for (const auto& p : parametros) consulta.ParamByName(p.name).SetValue(p.value);
    consulta.Open();
    return consulta.IsEmpty() ? db::Value() : consulta.FieldAt(0).AsVariant();
}

// Job numbers and company codes are bound as double-valued Values.
db::Value numero(std::int64_t n) {
    return db::Value(static_cast<double>(n));
}

}  // namespace

// The day comes from the database's SYSDATE, not the client's clock. Flooring the serial drops the
// time of day, +1 moves to tomorrow, and the fraction adds the hour. Example: serial 45000.7 with
// hora 0.5 gives 45001.5, which is tomorrow at noon.
AgendaJob AgendaDoJob(db::Connection& conexao, double hora) {
    const db::Value agora = valorUnico(conexao, "SELECT "s + kProgramMarker + " SYSDATE FROM DUAL");
    const double dia = std::floor(agora.toDateTime().serial);
    return {db::DateTime{dia + 1.0 + hora}, IntervaloJob(hora)};
}

void ReservaNumerosJob(db::Connection& conexao) {
    // No unlock is issued; the lock lasts until the save's commit or rollback.
    conexao.ExecSQL("LOCK TABLE KORVA_VEN.PARAMETROS IN EXCLUSIVE MODE");
}

std::int64_t ProximoNumeroJob(db::Connection& conexao) {
    // NVL gives 1 when DBA_JOBS is empty. The maximum is taken over all jobs, not only those of
    // this kind.
    return valorUnico(conexao, "SELECT "s + kProgramMarker + " NVL(max(JOB),0) + 1 FROM DBA_JOBS")
        .toInt();
}

bool JobExiste(db::Connection& conexao, std::int64_t n) {
    // An absent job yields no row, so valorUnico returns null and the result is false.
    return !valorUnico(conexao, "SELECT "s + kProgramMarker + " JOB FROM DBA_JOBS WHERE JOB = :JOB",
                       {{"JOB", numero(n)}})
                .isNull();
}

// The column name is joined into the text from tipo.colunaNumero. A number that no parameters row
// references is not counted.
std::optional<std::int64_t> JobDoTipo(db::Connection& conexao, const TipoJob& tipo) {
    const db::Value job =
        valorUnico(conexao, "SELECT "s + kProgramMarker + " MIN(J.JOB) FROM DBA_JOBS J, " +
                                "KORVA_VEN.PARAMETROS P WHERE J.JOB = P." + tipo.colunaNumero);
    if (job.isNull()) return std::nullopt;
    return job.toInt();
}

// A missing row and a null column both come back as null, and so as nullopt.
std::optional<std::int64_t> NumeroGravado(db::Connection& conexao, const TipoJob& tipo,
                                          std::int64_t empresa) {
    const db::Value job = valorUnico(conexao,
                                     "SELECT "s + kProgramMarker + " P." + tipo.colunaNumero +
                                         " FROM KORVA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = "
                                         ":CODIGO_EMPRESA",
                                     {{"CODIGO_EMPRESA", numero(empresa)}});
    if (job.isNull()) return std::nullopt;
    return job.toInt();
}

void CriaJob(db::Connection& conexao, const TipoJob& tipo, std::int64_t n, const AgendaJob& agenda,
             const std::string& corpo) {
    // The three values every package call binds. NumeroFixo ignores n and writes the fixed number
    // into the text.
    std::vector<db::NamedValue> parametros = {
        {"p_nextDate", db::Value(agenda.proximaExecucao)},
        {"p_interval", db::Value(agenda.intervalo)},
        {"p_what", db::Value(corpo)},
    };
    // There is no default branch, so a posse value not listed here creates nothing.
    switch (tipo.posse) {
        case PosseJob::NumeroFixo:
            conexao.ExecSQL("BEGIN KORVA.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO(" +
                                std::to_string(kNumeroJobNotificacao) +
                                ", :p_nextDate, :p_interval, :p_what); END;",
                            parametros);
            return;
        case PosseJob::Compartilhado:
            parametros.push_back({"job", numero(n)});
            conexao.ExecSQL(
                "BEGIN KORVA.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO(:job, :p_nextDate, "
                ":p_interval, :p_what); END;",
                parametros);
            return;
        case PosseJob::DaEmpresa:
            parametros.push_back({"job", numero(n)});
            conexao.ExecSQL(
                "BEGIN KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CRIAR_JOB_MAIOR_EXPOSICAO(:job, "
                ":p_nextDate, :p_interval, :p_what); END;",
                parametros);
            return;
    }
}

void RemoveJob(db::Connection& conexao, std::int64_t n) {
    // The fixed notification number goes into the text as a literal; every other number is bound.
    if (n == kNumeroJobNotificacao) {
        conexao.ExecSQL("BEGIN KORVA.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(" +
                        std::to_string(kNumeroJobNotificacao) + "); END;");
        return;
    }
    conexao.ExecSQL("BEGIN KORVA.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(:job); END;",
                    {{"job", numero(n)}});
}

void RemoveJobMaiorExposicao(db::Connection& conexao, std::int64_t n) {
    // The number is an integer of the record, written as such.
    conexao.ExecSQL("BEGIN KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.DROP_JOB_MAIOR_EXPOSICAO(" +
                    std::to_string(n) + "); END;");
}

void TrocaNumeroJob(db::Connection& conexao, const TipoJob& tipo, std::int64_t empresa,
                    std::int64_t removido, std::optional<std::int64_t> novo) {
    // Only rows whose number equals removido are changed, and the saving company's row is left
    // out. Example: removido 41 and novo 57 turn 41 into 57 in the other companies' rows. With no
    // novo, null is bound and the column is cleared.
    conexao.ExecSQL("UPDATE "s + kProgramMarker + " KORVA_VEN.PARAMETROS SET " + tipo.colunaNumero +
                        " = :NOVO WHERE " + tipo.colunaNumero +
                        " = :REMOVIDO AND CODIGO_EMPRESA <> :CODIGO_EMPRESA",
                    {{"NOVO", novo ? numero(*novo) : db::Value()},
                     {"REMOVIDO", numero(removido)},
                     {"CODIGO_EMPRESA", numero(empresa)}});
}

}  // namespace korva::parametros
