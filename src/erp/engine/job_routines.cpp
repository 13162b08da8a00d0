// The job packages: they keep DBA_JOBS as DBMS_JOB keeps its queue, with the same errors for
// a job number already taken and for one that is not in the queue.

#include <string>

#include "erp/engine/catalog.h"
#include "erp/engine/ora_errors.h"
#include "erp/engine/routines.h"
#include "erp/engine/server_connection.h"

namespace korva::erp {
namespace {

// Normalises a date argument for storage: a date-time becomes its text, a number becomes a
// DateTime's ISO text, and text that parses as ISO is re-emitted in the same form; anything else
// is stored as given, and null stays null.
db::Value storedDate(const db::Value& v) {
    if (v.isNull()) return {};
    if (v.isDateTime()) return db::Value(v.toText());
    if (v.isNumber()) return db::Value(db::DateTime{v.toDouble()}.toIsoText());
    if (auto date = db::DateTime::fromIsoText(v.text())) return db::Value(date->toIsoText());
    return v;
}

std::int64_t jobNumber(const db::Value& v) {
    return v.toInt();
}

// Existence is checked by query, so that a taken number is reported with Oracle's error rather
// than the engine's.
bool jobExists(ServerConnection& connection, std::int64_t job) {
    return !connection
                .internalQuery(
                    std::string("SELECT 1 FROM main.") + catalog::kJobs + " WHERE JOB = ?1",
                    {db::Value(job)})
                .empty();
}

db::Value createJob(ServerConnection& connection, const Arguments& args) {
    // A job without a number would be one no caller could find again.
    if (args[0].isNull()) throwOra(OraError::NullNotAllowed, "\"SYS\".\"JOB$\".\"JOB\"");
    const std::int64_t job = jobNumber(args[0]);
    // The number is checked before the insert, so the error names SYS.I_JOB_JOB, as Oracle's queue
    // does.
    if (jobExists(connection, job)) throwOra(OraError::UniqueViolated, "SYS.I_JOB_JOB");
    // ?2 fills both LOG_USER and PRIV_USER with the session user; a new job has no LAST_DATE, is
    // not broken and has no failures.
    connection.internalExecute(
        std::string("INSERT INTO main.") + catalog::kJobs +
            " (JOB, LOG_USER, PRIV_USER, SCHEMA_USER, LAST_DATE, NEXT_DATE, INTERVAL, WHAT, "
            "BROKEN, FAILURES) VALUES (?1, ?2, ?2, 'KORVA', NULL, ?3, ?4, ?5, 'N', 0)",
        {db::Value(job), db::Value(connection.session().user), storedDate(args[1]), args[2],
         args[3]});
    return {};
}

db::Value dropJob(ServerConnection& connection, const Arguments& args) {
    const std::int64_t job = jobNumber(args[0]);
    const auto removed = connection.internalExecute(
        std::string("DELETE FROM main.") + catalog::kJobs + " WHERE JOB = ?1", {db::Value(job)});
    // Zero rows deleted means no such job: number 42 gives "ORA-23421: o número do job 42 não é um
    // job na fila de jobs".
    if (removed == 0) throwOra(OraError::JobNotFound, std::to_string(job));
    return {};
}

}  // namespace

const std::vector<Routine>& jobRoutines() {
    using K = Routine::Kind;
    // The two packages' create and drop entries share the same createJob and dropJob.
    static const std::vector<Routine> list = {
        {"KORVA.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO", K::Procedure, 4, 4, createJob},
        {"KORVA.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO", K::Procedure, 1, 1, dropJob},
        {"KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CRIAR_JOB_MAIOR_EXPOSICAO", K::Procedure, 4, 4,
         createJob},
        {"KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.DROP_JOB_MAIOR_EXPOSICAO", K::Procedure, 1, 1,
         dropJob},
    };
    return list;
}

}  // namespace korva::erp
