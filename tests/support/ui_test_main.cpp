#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "motor_teste.h"
#include "vigia_caixas.h"

// The main of every test program with widgets: one application object for the whole run, as
// a host would have (the module reuses it), real widgets on the offscreen platform so that no
// display is needed, and the watch over message boxes nobody answers. Asked for the PostgreSQL
// cluster in a run that has none, it is skipped with one line.
int main(int argc, char** argv) {
    if (const auto saida = korva::testsupport::saidaSemServidor()) return *saida;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    korva::testing::VigiaCaixasSemResposta vigia;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
