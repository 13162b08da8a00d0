#pragma once

// The database's side of the scheduled jobs: the job packages, DBA_JOBS, and the reservation
// that keeps two saves from drawing the same new job number. Every call runs on the record's
// connection, inside the save's transaction.

#include <cstdint>
#include <optional>
#include <string>

#include "db/datetime.h"

namespace korva::db {
class Connection;
}

namespace korva::parametros {

struct TipoJob;

// When a job runs: first tomorrow at the time, then daily.
struct AgendaJob {
    db::DateTime proximaExecucao;
    std::string intervalo;
};

AgendaJob AgendaDoJob(db::Connection& conexao, double hora);

// Holds the parameters table for the rest of the transaction: two saves that both read
// DBA_JOBS's highest number then wait for each other instead of taking the same number, and
// no other save rewrites the rows whose job numbers this one is changing.
void ReservaNumerosJob(db::Connection& conexao);
// max(JOB) + 1; after ReservaNumerosJob.
std::int64_t ProximoNumeroJob(db::Connection& conexao);

bool JobExiste(db::Connection& conexao, std::int64_t numero);
// The job of the kind's number column that DBA_JOBS still has, for any company.
std::optional<std::int64_t> JobDoTipo(db::Connection& conexao, const TipoJob& tipo);
// The kind's job number stored in the company's own row; nothing when none or no row.
std::optional<std::int64_t> NumeroGravado(db::Connection& conexao, const TipoJob& tipo,
                                          std::int64_t empresa);

// Creates the job through the kind's package (the exposure job through its own).
void CriaJob(db::Connection& conexao, const TipoJob& tipo, std::int64_t numero,
             const AgendaJob& agenda, const std::string& corpo);
// Drops a job through the notification package.
void RemoveJob(db::Connection& conexao, std::int64_t numero);
// Drops the exposure job before it is created anew.
void RemoveJobMaiorExposicao(db::Connection& conexao, std::int64_t numero);

// Every other company's row that held the dropped job number gets the new one (or none), so
// that no row keeps a number DBA_JOBS does not have.
void TrocaNumeroJob(db::Connection& conexao, const TipoJob& tipo, std::int64_t empresa,
                    std::int64_t removido, std::optional<std::int64_t> novo);

}  // namespace korva::parametros
