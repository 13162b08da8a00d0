// The ERP stand-in on the PostgreSQL server: created from the embedded database's
// definitions, reached by a login user only through the role the module's session enables.
#include <gtest/gtest.h>

#include "db/installation_settings.h"
#include "db/postgres/postgres_driver.h"
#include "db/query.h"
#include "erp/postgres/postgres_demo.h"
#include "erp/schema/demo_rows.h"
#include "erp/schema/schema.h"
#include "module/global_library.h"
#include "servidor_teste.h"
#include "temp_install.h"

namespace korva {
namespace {

constexpr const char* kSenhaPapel = "KORVATESTE2024ROLE0123456789A";

class StandInServidor : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        pasta = new testsupport::TempFolder();
        escopo = new testsupport::InstallSettingsScope(pasta->path() / "instalacao.conf");
        db::writeOwnerOnlyFile((pasta->path() / "instalacao.conf").string(),
                               std::string("ROLE_PASSWORD=") + kSenhaPapel + "\n");
        const auto* servidor = teste::servidorTeste();
        endereco = new std::string(servidor->enderecoDo(servidor->banco));
        const auto demo = erp::postgres::createPostgresDemo(
            *endereco, servidor->usuario, servidor->senha, (pasta->path() / "demo").string());
        senhas = new std::map<std::string, std::string>(testsupport::readUsersFile(demo.usersFile));
    }
    static void TearDownTestSuite() {
        delete escopo;
        delete pasta;
    }

    // The module's session as DBSyncXE opens it: role, formats, company.
    static std::unique_ptr<module::TGlobal_Library> sessao(const std::string& usuario,
                                                           const std::string& empresa) {
        auto s = std::make_unique<module::TGlobal_Library>("KORVA_EMBEDDED");
        s->UseServer(*endereco);
        s->DBXConnection.SetUserName(usuario);
        s->DBXConnection.SetPassword(senhas->at(usuario));
        s->DBXConnection.SetParam("DEFAULT COMPANY", empresa);
        s->DBXConnection.Open();
        return s;
    }

    static db::Value valor(db::Connection& c, const std::string& sql) {
        db::Query q(&c);
        q.SetSQLText(sql);
        q.Open();
        return q.Fields().empty() || q.Eof() ? db::Value() : q.Fields().front()->AsVariant();
    }

    static inline testsupport::TempFolder* pasta = nullptr;
    static inline testsupport::InstallSettingsScope* escopo = nullptr;
    static inline std::string* endereco = nullptr;
    static inline std::map<std::string, std::string>* senhas = nullptr;
};

TEST_F(StandInServidor, SessaoDoModuloAbreComPapelEmpresaERegistros) {
    auto s = sessao("ADMIN", "2");
    auto& c = s->DBXConnection;
    EXPECT_EQ(s->DBXConnection.DriverName(), db::postgres::kPostgresDriverName);
    EXPECT_EQ(valor(c, "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual").toInt(), 2);
    s->SetEmpresa(3);
    EXPECT_EQ(valor(c, "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual").toInt(), 3);
    EXPECT_EQ(valor(c, "SELECT COUNT(*) FROM KORVA.EMPRESAS_PERMITIDAS").toInt(), 5);
    EXPECT_EQ(valor(c, "SELECT KORVA.FORMATA_CNPJ('191') FROM DUAL"),
              db::Value("00.000.000/0001-91"));
    EXPECT_EQ(valor(c, "SELECT KORVA.CONVERTE_NUMERO_EM_HORAS(0.25) FROM DUAL"),
              db::Value("06:00"));
}

TEST_F(StandInServidor, TabelasEColunasSaoAsDasMesmasDefinicoes) {
    auto s = sessao("ADMIN", "1");
    auto& c = s->DBXConnection;
    for (const auto& tabela : erp::schema::tables()) {
        SCOPED_TRACE(tabela.name);
        const auto ponto = tabela.name.find('.');
        db::Query q(&c);
        q.SetSQLText(
            "SELECT COUNT(*) AS N FROM information_schema.columns WHERE table_schema = "
            "LOWER(:esquema) AND table_name = LOWER(:tabela)");
        q.ParamByName("esquema").SetValue(db::Value(tabela.name.substr(0, ponto)));
        q.ParamByName("tabela").SetValue(db::Value(tabela.name.substr(ponto + 1)));
        q.Open();
        EXPECT_EQ(q.FieldByName("N").AsVariant().toInt(),
                  static_cast<std::int64_t>(tabela.columns.size()));
    }
    for (auto parte : {erp::schema::demoCompanies(), erp::schema::demoParametros()}) {
        for (const auto& linhas : parte) {
            SCOPED_TRACE(std::string(linhas.table));
            EXPECT_GE(valor(c, "SELECT COUNT(*) FROM " + std::string(linhas.table)).toInt(),
                      static_cast<std::int64_t>(linhas.rows.size()));
        }
    }
}

TEST_F(StandInServidor, UsuarioSoAlcancaAsTabelasPeloPapel) {
    db::postgres::PostgresDriver driver;
    auto sem = driver.connect({*endereco, "ADMIN", senhas->at("ADMIN"), {}});
    auto consulta = sem->prepare("SELECT COUNT(*) FROM korva_ven.parametros");
    try {
        consulta->step();
        FAIL() << "sem o papel o usuário não lê a tabela";
    } catch (const db::DatabaseError& e) {
        // As on Oracle and the embedded database: without a right, the table is not there.
        EXPECT_NE(std::string(e.what()).find("ORA-00942"), std::string::npos) << e.what();
    }
    try {
        sem->prepare("SET ROLE KORVA_USER IDENTIFIED BY ERRADA123")->step();
        FAIL() << "a senha errada do papel devia ser recusada";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "ORA-01979: senha ausente ou inválida para a atribuição 'KORVA_USER'");
    }
    sem->prepare(std::string("SET ROLE KORVA_USER IDENTIFIED BY ") + kSenhaPapel)->step();
    auto depois = sem->prepare("SELECT COUNT(*) FROM korva_ven.parametros");
    EXPECT_TRUE(depois->step());
    // The password hashes stay out of reach even with the role.
    EXPECT_THROW(sem->prepare("SELECT * FROM korva_seguranca.papel")->step(), db::DatabaseError);
}

TEST_F(StandInServidor, EmpresasEDireitosSaoOsDoUsuarioDaSessao) {
    auto vendas = sessao("VENDAS", "1");
    EXPECT_EQ(
        valor(vendas->DBXConnection, "SELECT COUNT(*) FROM KORVA.EMPRESAS_PERMITIDAS").toInt(), 2);
    EXPECT_EQ(valor(vendas->DBXConnection, "SELECT KORVA.PERMISSAO_EMPRESA(3) FROM DUAL").toInt(),
              0);
    EXPECT_EQ(
        valor(vendas->DBXConnection, "SELECT KORVA.PKG_KORVA.GET_NO_DELETE FROM DUAL").toInt(), 1);
    auto consulta = sessao("CONSULTA", "1");
    EXPECT_EQ(
        valor(consulta->DBXConnection, "SELECT KORVA.PKG_KORVA.GET_NO_UPDATE FROM DUAL").toInt(),
        1);
}

TEST_F(StandInServidor, SegundaCriacaoNoMesmoBancoEhRecusada) {
    const auto* servidor = teste::servidorTeste();
    EXPECT_THROW(erp::postgres::createPostgresDemo(*endereco, servidor->usuario, servidor->senha,
                                                   (pasta->path() / "outra").string()),
                 std::runtime_error);
}

}  // namespace
}  // namespace korva
