// The job saves on a PostgreSQL server: skipped as a whole, with one line, when the run has no
// cluster (KORVA_PG_TESTE unset: see scripts/pg-cluster.sh).
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "servidor_teste.h"
#include "vigia_caixas.h"

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    korva::testing::VigiaCaixasSemResposta vigia;
    testing::InitGoogleTest(&argc, argv);
    return korva::teste::rodaTestesDoServidor();
}
