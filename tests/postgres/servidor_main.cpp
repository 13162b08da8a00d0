// The tests that need a PostgreSQL server: skipped as a whole, with one line, when the run
// has no cluster (KORVA_PG_TESTE unset: see scripts/pg-cluster.sh).
#include <gtest/gtest.h>

#include "servidor_teste.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return korva::teste::rodaTestesDoServidor();
}
