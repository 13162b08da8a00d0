// The job saves on a PostgreSQL server: skipped as a whole, with one line, when the run has no
// cluster (KORVA_PG_TESTE unset: see scripts/pg-cluster.sh).
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "servidor_teste.h"
#include "vigia_caixas.h"

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    korva::testing::VigiaCaixasSemResposta vigia;
    testing::InitGoogleTest(&argc, argv);
    if (!korva::teste::servidorTeste()) {
        std::printf(
            "PULADO: sem servidor PostgreSQL de teste (KORVA_PG_TESTE não definido; "
            "veja scripts/pg-cluster.sh)\n");
        return korva::teste::kPulado;
    }
    if (!korva::teste::preparaServidorTeste()) return 1;
    return RUN_ALL_TESTS();
}
