// The ERP's package routines on the PostgreSQL stand-in: every routine the embedded server
// offers exists with its arguments, and the table of routine cases the embedded database runs
// (tests/erp) gives the same results here, error texts included.
#include <gtest/gtest.h>

#include "casos_rotinas.h"
#include "db/installation_settings.h"
#include "db/postgres/postgres_driver.h"
#include "db/postgres/postgres_translation.h"
#include "erp/engine/routines.h"
#include "erp/postgres/postgres_demo.h"
#include "servidor_teste.h"
#include "temp_install.h"

namespace korva {
namespace {

// Written into the scoped installation settings before the demo is created, and sent by each
// session in its SET ROLE.
constexpr const char* kSenhaPapel = "KORVAROTINAS2024ROLE01234567";

class RotinasServidor : public testing::Test {
  protected:
    // Runs once for the suite. The scope points the installation settings at a file in a temporary
    // folder. The demo goes into its own database from criaBancoAdicional, because a second demo
    // creation in the same database is refused. The users file it writes gives each user's
    // password.
    static void SetUpTestSuite() {
        pasta = new testsupport::TempFolder();
        escopo = new testsupport::InstallSettingsScope(pasta->path() / "instalacao.conf");
        db::writeOwnerOnlyFile((pasta->path() / "instalacao.conf").string(),
                               std::string("ROLE_PASSWORD=") + kSenhaPapel + "\n");
        const auto* servidor = teste::servidorTeste();
        endereco = new std::string(servidor->enderecoDo(teste::criaBancoAdicional("rotinas")));
        const auto demo = erp::postgres::createPostgresDemo(
            *endereco, servidor->usuario, servidor->senha, (pasta->path() / "demo").string());
        senhas = new std::map<std::string, std::string>(testsupport::readUsersFile(demo.usersFile));
    }
    static void TearDownTestSuite() {
        // The scope is deleted first, as its settings file lives inside the temporary folder.
        delete escopo;
        delete pasta;
    }

    // A session as the module opens it: the role, the company.
    static std::unique_ptr<db::DriverConnection> sessao(const std::string& usuario, int empresa) {
        // The role is taken before SET_EMPRESA, because without it a login user reaches none of
        // the ERP's tables.
        db::postgres::PostgresDriver driver;
        auto conexao = driver.connect({*endereco, usuario, senhas->at(usuario), {}});
        conexao->prepare(std::string("SET ROLE KORVA_USER IDENTIFIED BY ") + kSenhaPapel)->step();
        auto empresaDaSessao =
            conexao->prepare("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;");
        empresaDaSessao->bind("empresa", db::Value(empresa));
        empresaDaSessao->step();
        return conexao;
    }

    static inline testsupport::TempFolder* pasta = nullptr;
    static inline testsupport::InstallSettingsScope* escopo = nullptr;
    static inline std::string* endereco = nullptr;
    static inline std::map<std::string, std::string>* senhas = nullptr;
};

TEST_F(RotinasServidor, TodaRotinaDoBancoEmbutidoExisteComSeusArgumentos) {
    auto s = sessao("ADMIN", 1);
    for (const erp::Routine& rotina : erp::routines()) {
        SCOPED_TRACE(rotina.name);
        // The translated name is split at its first dot into schema and function name. A match
        // needs a function whose argument count lies between the routine's minimum and maximum,
        // and overloads can make the count greater than 1.
        const std::string nome = db::postgres::postgresRoutineName(rotina.name);
        const auto ponto = nome.find('.');
        auto consulta = s->prepare(
            "SELECT COUNT(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE "
            "n.nspname = :esquema AND p.proname = :nome AND p.pronargs BETWEEN :minimo AND "
            ":maximo");
        consulta->bind("esquema", db::Value(nome.substr(0, ponto)));
        consulta->bind("nome", db::Value(nome.substr(ponto + 1)));
        consulta->bind("minimo", db::Value(rotina.minArguments));
        consulta->bind("maximo", db::Value(rotina.maxArguments));
        ASSERT_TRUE(consulta->step());
        EXPECT_GE(consulta->value(0).toInt(), 1);
    }
}

class RotinasCasosServidor : public RotinasServidor,
                             public testing::WithParamInterface<testsupport::CasoRotina> {};

// Each case opens its session as its own user and company, so results that depend on rights or on
// the current company are checked as the embedded database produces them.
TEST_P(RotinasCasosServidor, MesmoComportamentoNosDoisBancos) {
    const auto& caso = GetParam();
    auto s = sessao(caso.usuario, caso.empresa);
    testsupport::confereCaso(*s, caso);
}

// Test names come from each case's nome, so the names must be unique and made of letters, digits
// and underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(Rotinas, RotinasCasosServidor,
                         testing::ValuesIn(testsupport::casosRotinas()),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace korva
