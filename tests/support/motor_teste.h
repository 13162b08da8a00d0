#pragma once

// The engine a test program's demo databases live on: the embedded database (the default) or
// the run's PostgreSQL cluster (KORVA_MOTOR_TESTE=postgres, the cluster's settings text named
// by KORVA_PG_TESTE: see scripts/pg-cluster.sh).

#include <optional>
#include <string>

namespace korva::testsupport {

// Exit status ctest reads as "skipped".
inline constexpr int kPulado = 77;

// True when the program was asked to run on the PostgreSQL cluster.
bool testeNoServidor();

// For a program's main: the exit status when it must not run (asked for the server in a run
// without a cluster: one line says so), or nothing to go on.
std::optional<int> saidaSemServidor();

// A database message as Oracle gives it: without the PostgreSQL driver's own text, which it
// adds in brackets (" [PostgreSQL 42P01: …]"). The embedded engine's messages are unchanged.
std::string textoOracle(std::string mensagem);

}  // namespace korva::testsupport
