#pragma once

// The PostgreSQL cluster of a test run (scripts/pg-cluster.sh): KORVA_PG_TESTE names its
// settings text. Each test program works in a database of its own, created at start and
// dropped at the end.

#include <memory>
#include <string>

#include "db/connection.h"

namespace korva::teste {

struct ServidorTeste {
    std::string endereco;  // postgresql://HOST:PORT/
    std::string usuario;
    std::string senha;
    std::string banco;  // the program's own database

    // The server's address for a database: postgresql://HOST:PORT/banco.
    std::string enderecoDo(const std::string& banco) const { return endereco + banco; }
};

// Exit status ctest reads as "skipped".
inline constexpr int kPulado = 77;

// nullptr when KORVA_PG_TESTE is not set (the program then prints one line and is skipped).
const ServidorTeste* servidorTeste();

// Creates the program's database (and drops it at exit); false and a line on stderr when
// the cluster cannot be reached.
bool preparaServidorTeste();

// Another database of the program (its name: the program's with the suffix), created empty
// now and dropped at exit, for a second demo.
std::string criaBancoAdicional(const std::string& sufixo);

// A server test program's run after its set-up: skipped as a whole with one line (kPulado)
// without a cluster, 1 when the cluster cannot be reached, otherwise RUN_ALL_TESTS().
int rodaTestesDoServidor();

// A connection of the administrator to the program's database (driver KORVA_POSTGRES).
std::unique_ptr<db::Connection> conectaAdministrador(const std::string& parametroEspera = {});

}  // namespace korva::teste
