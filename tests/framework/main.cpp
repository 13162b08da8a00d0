#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "vigia_caixas.h"

// Real widgets on the offscreen platform: no display is needed.
int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    korva::testing::VigiaCaixasSemResposta vigia;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
