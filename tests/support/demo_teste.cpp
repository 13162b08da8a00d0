#include "demo_teste.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "db/connection.h"
#include "erp/engine/demo_database.h"
#include "erp/engine/embedded_driver.h"
#include "motor_teste.h"
#include "temp_install.h"
#ifdef KORVA_TESTE_COM_POSTGRES
#include "db/postgres/postgres_driver.h"
#include "erp/postgres/postgres_demo.h"
#endif

namespace korva::testsupport {
namespace {

constexpr const char* kBanco = "demo.db";
constexpr const char* kUsuarios = "demo.db.users";
constexpr const char* kInstalacao = "instalacao.conf";

#ifdef KORVA_TESTE_COM_POSTGRES

std::string valorDaLinha(const std::string& texto, const std::string& nome) {
    std::istringstream linhas(texto);
    for (std::string linha; std::getline(linhas, linha);) {
        if (linha.rfind(nome + "=", 0) == 0) return linha.substr(nome.size() + 1);
    }
    return {};
}

// The run's cluster, the administrator's connection to its maintenance database, and the
// program's demo (korva_modelo_PID), created at first use and dropped, with the copies still
// there, at exit.
class Cluster {
  public:
    static Cluster& doPrograma() {
        // Never destroyed and never cleaned at exit: at exit the statics a connection uses
        // may already be gone (a crash after the tests passed). Each test drops its copy;
        // the program's model goes with the run's cluster.
        static Cluster* cluster = new Cluster;
        return *cluster;
    }

    std::string endereco(const std::string& banco) const { return raiz_ + banco; }
    const std::filesystem::path& modelo() {
        if (!pastaModelo_) criaModelo();
        return pastaModelo_->path();
    }

    std::string copia() {
        modelo();
        const std::string nome =
            "korva_teste_" + std::to_string(::getpid()) + "_" + std::to_string(++copias_);
        manutencao().ExecSQL("CREATE DATABASE " + nome + " TEMPLATE " + nomeModelo_);
        return nome;
    }
    void apaga(const std::string& banco) {
        manutencao().ExecSQL("DROP DATABASE IF EXISTS " + banco + " WITH (FORCE)");
    }

  private:
    Cluster() {
        const char* arquivo = std::getenv("KORVA_PG_TESTE");
        if (!arquivo || !*arquivo) throw std::runtime_error("KORVA_PG_TESTE não definido");
        const std::string texto = readFile(arquivo);
        const std::string servidor = valorDaLinha(texto, "SERVER NAME");
        raiz_ = servidor.substr(0, servidor.rfind('/') + 1);
        usuario_ = valorDaLinha(texto, "USER NAME");
        senha_ = valorDaLinha(texto, "PASSWORD");
        nomeModelo_ = "korva_modelo_" + std::to_string(::getpid());
        db::postgres::registerPostgresDriver();
    }

    db::Connection& manutencao() {
        if (!manutencao_) {
            manutencao_ = std::make_unique<db::Connection>();
            manutencao_->SetDriverName(db::postgres::kPostgresDriverName);
            manutencao_->SetDatabase(endereco("postgres"));
            manutencao_->SetUserName(usuario_);
            manutencao_->SetPassword(senha_);
            manutencao_->Open();
        }
        return *manutencao_;
    }

    // The demo users are the cluster's: the programs that create demos take turns (ctest
    // RESOURCE_LOCK korva_pg_usuarios), each setting their passwords anew.
    void criaModelo() {
        apaga(nomeModelo_);
        manutencao().ExecSQL("CREATE DATABASE " + nomeModelo_);
        auto pasta = std::make_unique<TempFolder>();
        InstallSettingsScope escopo(pasta->path() / kInstalacao);
        erp::postgres::createPostgresDemo(endereco(nomeModelo_), usuario_, senha_,
                                          (pasta->path() / kBanco).string());
        pastaModelo_ = std::move(pasta);
    }

    std::string raiz_;  // postgresql://HOST:PORT/
    std::string usuario_;
    std::string senha_;
    std::string nomeModelo_;
    std::unique_ptr<TempFolder> pastaModelo_;
    int copias_ = 0;
    std::unique_ptr<db::Connection> manutencao_;
};

#endif

// The program's embedded demo, made once.
const std::filesystem::path& modeloEmbutido() {
    static TempFolder pasta;
    static const bool criado = [] {
        InstallSettingsScope escopo(pasta.path() / kInstalacao);
        erp::createDemoDatabase((pasta.path() / kBanco).string());
        return true;
    }();
    (void)criado;
    return pasta.path();
}

}  // namespace

DemoTeste::DemoTeste(const std::filesystem::path& pasta)
    : usuarios_((pasta / kUsuarios).string()), instalacao_(pasta / kInstalacao) {
    std::filesystem::path origem;
    if (testeNoServidor()) {
#ifdef KORVA_TESTE_COM_POSTGRES
        Cluster& cluster = Cluster::doPrograma();
        origem = cluster.modelo();
        bancoServidor_ = cluster.copia();
        banco_ = cluster.endereco(bancoServidor_);
#else
        throw std::runtime_error("testes compilados sem o driver PostgreSQL");
#endif
    } else {
        origem = modeloEmbutido();
        banco_ = (pasta / kBanco).string();
        std::filesystem::copy_file(origem / kBanco, banco_);
    }
    std::filesystem::copy_file(origem / kUsuarios, usuarios_);
    std::filesystem::copy_file(origem / kInstalacao, instalacao_);
}

DemoTeste::~DemoTeste() {
#ifdef KORVA_TESTE_COM_POSTGRES
    if (bancoServidor_.empty()) return;
    try {
        Cluster::doPrograma().apaga(bancoServidor_);
    } catch (...) {
        // dropped at exit with the others
    }
#endif
}

std::string driverDoTeste() {
#ifdef KORVA_TESTE_COM_POSTGRES
    if (testeNoServidor()) {
        db::postgres::registerPostgresDriver();
        return db::postgres::kPostgresDriverName;
    }
#endif
    erp::registerEmbeddedDriver();
    return erp::kEmbeddedDriverName;
}

}  // namespace korva::testsupport
