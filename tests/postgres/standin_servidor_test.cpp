// The ERP stand-in on the PostgreSQL server: created from the embedded database's
// definitions, reached by a login user only through the role the module's session enables.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <optional>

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

// A plain libpq connection: whatever SQL a login user can send with psql, untranslated.
class SessaoPsql {
  public:
    SessaoPsql(const std::string& endereco, const std::string& usuario, const std::string& senha) {
        const char* nomes[] = {"dbname", "user", "password", nullptr};
        const char* valores[] = {endereco.c_str(), usuario.c_str(), senha.c_str(), nullptr};
        conexao_ = PQconnectdbParams(nomes, valores, 1);
        if (PQstatus(conexao_) != CONNECTION_OK) {
            ADD_FAILURE() << "conexão de " << usuario << ": " << PQerrorMessage(conexao_);
        }
    }
    ~SessaoPsql() { PQfinish(conexao_); }
    SessaoPsql(const SessaoPsql&) = delete;
    SessaoPsql& operator=(const SessaoPsql&) = delete;

    // True when the server ran the text; its first value (nullopt for none or null).
    bool executa(const std::string& sql, std::optional<std::string>* valor = nullptr,
                 const std::vector<std::string>& parametros = {}) {
        std::vector<const char*> textos;
        for (const auto& p : parametros) textos.push_back(p.c_str());
        PGresult* r = PQexecParams(conexao_, sql.c_str(), static_cast<int>(textos.size()), nullptr,
                                   textos.data(), nullptr, nullptr, 0);
        const auto estado = PQresultStatus(r);
        const bool ok = estado == PGRES_COMMAND_OK || estado == PGRES_TUPLES_OK;
        if (valor) {
            *valor = ok && PQntuples(r) > 0 && PQnfields(r) > 0 && !PQgetisnull(r, 0, 0)
                         ? std::optional<std::string>(PQgetvalue(r, 0, 0))
                         : std::nullopt;
        }
        PQclear(r);
        return ok;
    }
    std::optional<std::string> valor(const std::string& sql,
                                     const std::vector<std::string>& parametros = {}) {
        std::optional<std::string> v;
        EXPECT_TRUE(executa(sql, &v, parametros)) << sql << ": " << PQerrorMessage(conexao_);
        return v;
    }
    bool leParametros() { return executa("SELECT COUNT(*) FROM korva_ven.parametros"); }

  private:
    PGconn* conexao_ = nullptr;
};

// The module's way to the role, as the driver sends it.
constexpr const char* kPeloPortao = db::postgres::kRoleEnable;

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

// Every route a login user has without the role's password, psql in hand: none reaches the
// parameters, and none leaves the user able to take the role afterwards.
TEST_F(StandInServidor, SemASenhaDoPapelNenhumCaminhoLeOsParametros) {
    SessaoPsql admin(*endereco, "ADMIN", senhas->at("ADMIN"));
    const char* caminhos[] = {
        "SELECT COUNT(*) FROM korva_ven.parametros",
        "SET ROLE korva_user",
        "SET SESSION AUTHORIZATION korva_user",
        "SELECT set_config('role', 'korva_user', false)",
        "GRANT korva_user TO \"ADMIN\"",
        "SELECT korva.habilita_papel('KORVA_USER', 'ERRADA123')",
        "SELECT korva.habilita_papel('korva_user', NULL)",
        "SELECT korva.confere_senha_papel('KORVA_USER', 'ERRADA123')",
        "INSERT INTO korva_seguranca.papel_na_transacao VALUES (session_user, 'korva_user')",
        "SELECT korva_seguranca.retira_papel()",
        "SELECT * FROM korva_seguranca.papel",
        "SELECT * FROM korva.empresas_permitidas",
        "SELECT korva.falta_direito('INSERT')",
    };
    for (const char* caminho : caminhos) {
        SCOPED_TRACE(caminho);
        admin.executa(caminho);
        EXPECT_FALSE(admin.leParametros());
        EXPECT_FALSE(admin.executa("SET ROLE korva_user"));
    }
    // Within one transaction too: a wrong password gives no membership to take the role by.
    EXPECT_TRUE(admin.executa("BEGIN"));
    EXPECT_EQ(admin.valor(kPeloPortao, {"KORVA_USER", "ERRADA123"}), std::nullopt);
    EXPECT_FALSE(admin.executa("SET ROLE korva_user"));
    admin.executa("ROLLBACK");
    EXPECT_FALSE(admin.leParametros());

    // What the catalog says the user may reach in the ERP's schemas: no table or view, and of
    // the routines that run with their owner's rights only the gate.
    EXPECT_EQ(admin.valor("SELECT COUNT(*) FROM pg_class c JOIN pg_namespace n ON n.oid = "
                          "c.relnamespace WHERE n.nspname LIKE 'korva%' AND c.relkind IN "
                          "('r', 'v', 'm', 'p', 'f') AND has_schema_privilege(n.oid, 'USAGE') "
                          "AND has_any_column_privilege(c.oid, 'SELECT')"),
              "0");
    EXPECT_EQ(admin.valor("SELECT string_agg(p.oid::regprocedure::text, ' ') FROM pg_proc p "
                          "JOIN pg_namespace n ON n.oid = p.pronamespace WHERE p.prosecdef AND "
                          "has_schema_privilege(n.oid, 'USAGE') AND "
                          "has_function_privilege(p.oid, 'EXECUTE')"),
              "korva.habilita_papel(text,text)");
    for (const auto& [usuario, senha] : *senhas) {
        EXPECT_EQ(admin.valor("SELECT pg_has_role($1, 'korva_user', 'MEMBER')", {usuario}), "f")
            << usuario;
    }
}

// The module's path: the right password lets this session take the role, and only this
// session; the membership it needed is gone once the statement ends, whatever the session
// does next.
TEST_F(StandInServidor, ComASenhaSoASessaoQuePassouPeloPortaoTemOPapel) {
    SessaoPsql modulo(*endereco, "ADMIN", senhas->at("ADMIN"));
    SessaoPsql outra(*endereco, "ADMIN", senhas->at("ADMIN"));
    EXPECT_EQ(modulo.valor(kPeloPortao, {"KORVA_USER", kSenhaPapel}), "korva_user");
    EXPECT_TRUE(modulo.leParametros());
    EXPECT_EQ(modulo.valor("SELECT current_user || ' ' || session_user"), "korva_user ADMIN");
    EXPECT_EQ(outra.valor("SELECT pg_has_role('ADMIN', 'korva_user', 'MEMBER')"), "f");
    EXPECT_FALSE(outra.executa("SET ROLE korva_user"));
    EXPECT_FALSE(outra.leParametros());

    // The gate called in an open transaction: the membership lasts until its end, commit or
    // rollback, and is seen by no other session meanwhile.
    for (const char* fim : {"COMMIT", "ROLLBACK"}) {
        SCOPED_TRACE(fim);
        SessaoPsql transacao(*endereco, "VENDAS", senhas->at("VENDAS"));
        EXPECT_TRUE(transacao.executa("BEGIN"));
        EXPECT_EQ(transacao.valor("SELECT korva.habilita_papel('KORVA_USER', $1)", {kSenhaPapel}),
                  "korva_user");
        EXPECT_EQ(outra.valor("SELECT pg_has_role('VENDAS', 'korva_user', 'MEMBER')"), "f");
        EXPECT_TRUE(transacao.executa(fim));
        EXPECT_EQ(transacao.valor("SELECT pg_has_role('VENDAS', 'korva_user', 'MEMBER')"), "f");
        EXPECT_FALSE(transacao.executa("SET ROLE korva_user"));
        EXPECT_FALSE(transacao.leParametros());
    }

    // The module's session through the driver: the same, and the others stay out.
    auto s = sessao("ADMIN", "1");
    EXPECT_GT(valor(s->DBXConnection, "SELECT COUNT(*) FROM KORVA_VEN.PARAMETROS").toInt(), 0);
    EXPECT_FALSE(outra.executa("SET ROLE korva_user"));
    EXPECT_FALSE(outra.leParametros());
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
