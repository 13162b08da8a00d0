#include <gtest/gtest.h>

#include "motor_teste.h"

// The main of the test programs without widgets that run on either engine: skipped with one
// line when asked for the PostgreSQL cluster in a run that has none.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (const auto saida = korva::testsupport::saidaSemServidor()) return *saida;
    return RUN_ALL_TESTS();
}
