// The cases run on the embedded stand-in server, or with --postgres on the PostgreSQL server
// of the run (skipped with one line when the run has none: KORVA_PG_TESTE unset).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "oracle_session.h"
#ifdef KORVA_DIALETO_POSTGRES
#include "servidor_teste.h"
#endif

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const bool postgres = argc > 1 && std::strcmp(argv[1], "--postgres") == 0;
    if (!postgres) return RUN_ALL_TESTS();
#ifdef KORVA_DIALETO_POSTGRES
    if (!korva::teste::servidorTeste()) {
        std::printf(
            "PULADO: sem servidor PostgreSQL de teste (KORVA_PG_TESTE não definido; "
            "veja scripts/pg-cluster.sh)\n");
        return korva::teste::kPulado;
    }
    if (!korva::teste::preparaServidorTeste()) return 1;
    korva::dialect_engine::setEngine(korva::dialect_engine::Engine::Postgres);
    return RUN_ALL_TESTS();
#else
    std::printf("PULADO: programa construído sem o driver PostgreSQL\n");
    return 77;
#endif
}
