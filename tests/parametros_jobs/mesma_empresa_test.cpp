// Two administrators editing the same company on the embedded database (the same cases run on
// a PostgreSQL server in jobs_servidor.cpp).

#include "mesma_empresa.h"

#include "jobs_fixture.h"

namespace korva::parametros::testing {
namespace {

using MesmaEmpresaTest = MesmaEmpresa<JobsTest>;

TEST_P(MesmaEmpresaTest, ASegundaGravacaoEsperaEGravaPorCimaOuEhRecusada) {
    confere(GetParam(), executa(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Casos, MesmaEmpresaTest, ::testing::ValuesIn(casosMesmaEmpresa()),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace korva::parametros::testing
