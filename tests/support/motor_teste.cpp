/*
 * Reads the environment to pick the test engine and to skip server runs that have no cluster, and
 * strips the PostgreSQL driver's bracketed suffix from database messages.
 */
#include "motor_teste.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace korva::testsupport {

bool testeNoServidor() {
    const char* motor = std::getenv("KORVA_MOTOR_TESTE");
    return motor && std::string_view(motor) == "postgres";
}

std::optional<int> saidaSemServidor() {
    if (!testeNoServidor()) return std::nullopt;
    const char* cluster = std::getenv("KORVA_PG_TESTE");
    if (cluster && *cluster) return std::nullopt;
    std::printf(
        "PULADO: sem servidor PostgreSQL de teste (KORVA_PG_TESTE não definido; veja "
        "scripts/pg-cluster.sh)\n");
    return kPulado;
}

std::string textoOracle(std::string mensagem) {
    const auto detalhe = mensagem.find(" [PostgreSQL ");
    // Cuts from the first " [PostgreSQL " only if the text ends in ']', so "x [PostgreSQL 42P01:
    // y]" becomes "x".
    if (detalhe != std::string::npos && !mensagem.empty() && mensagem.back() == ']')
        mensagem.erase(detalhe);
    return mensagem;
}

}  // namespace korva::testsupport
