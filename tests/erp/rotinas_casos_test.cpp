// The package routines' table of cases on the embedded database (the same table runs on the
// PostgreSQL stand-in in tests/postgres).

#include <gtest/gtest.h>

#include "casos_rotinas.h"
#include "demo_fixture.h"

namespace korva::erp::testing {
namespace {

class RotinasCasosTest : public DemoDatabaseTest,
                         public ::testing::WithParamInterface<testsupport::CasoRotina> {};

TEST_P(RotinasCasosTest, MesmoComportamentoNosDoisBancos) {
    const auto& caso = GetParam();
    auto sessao = connectAsSession(caso.usuario, caso.empresa);
    testsupport::confereCaso(*sessao, caso);
}

INSTANTIATE_TEST_SUITE_P(Rotinas, RotinasCasosTest,
                         ::testing::ValuesIn(testsupport::casosRotinas()),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace korva::erp::testing
