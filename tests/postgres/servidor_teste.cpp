/*
 * Reads the test cluster's settings, named by KORVA_PG_TESTE, once and caches them with a database
 * name unique to the process. preparaServidorTeste creates that database and registers apagaBanco,
 * which at exit drops it and every database made by criaBancoAdicional. Every connection goes
 * through conecta, logged in as the settings' user; creating and dropping run from the postgres
 * database. criaBancoAdicional and conectaAdministrador use servidor without checking it, so
 * servidorTeste must have returned a server first.
 */
#include "servidor_teste.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "db/postgres/postgres_driver.h"

namespace korva::teste {
namespace {

// Allocated once and never deleted, so apagaBanco still finds them when it runs at exit.
ServidorTeste* servidor = nullptr;
std::vector<std::string>* adicionais = nullptr;

// Returns the value after the first line that starts with nome and '='; for USER NAME=korva it
// gives korva, and a missing name gives an empty text.
std::string valorDaLinha(const std::string& texto, const std::string& nome) {
    std::istringstream linhas(texto);
    std::string linha;
    while (std::getline(linhas, linha)) {
        if (linha.rfind(nome + "=", 0) == 0) return linha.substr(nome.size() + 1);
    }
    return {};
}

std::unique_ptr<db::Connection> conecta(const std::string& banco, const std::string& espera) {
    db::postgres::registerPostgresDriver();
    auto conexao = std::make_unique<db::Connection>();
    conexao->SetDriverName(db::postgres::kPostgresDriverName);
    conexao->SetDatabase(servidor->enderecoDo(banco));
    conexao->SetUserName(servidor->usuario);
    conexao->SetPassword(servidor->senha);
    // An empty wait leaves the driver's default write wait in place.
    if (!espera.empty()) conexao->SetParam("WRITE WAIT MS", espera);
    conexao->Open();
    return conexao;
}

void apagaBanco() {
    if (!servidor) return;
    try {
        // Connects to postgres because PostgreSQL refuses to drop the database a session is
        // connected to; FORCE ends any sessions still open in the databases being dropped.
        auto admin = conecta("postgres", {});
        admin->ExecSQL("DROP DATABASE IF EXISTS " + servidor->banco + " WITH (FORCE)");
        for (const auto& banco : adicionais ? *adicionais : std::vector<std::string>{}) {
            admin->ExecSQL("DROP DATABASE IF EXISTS " + banco + " WITH (FORCE)");
        }
    } catch (...) {
        // the cluster goes at the end of the run anyway
    }
}

}  // namespace

const ServidorTeste* servidorTeste() {
    static bool lido = false;
    if (lido) return servidor;
    lido = true;
    const char* arquivo = std::getenv("KORVA_PG_TESTE");
    if (!arquivo || !*arquivo) return nullptr;
    std::ifstream entrada(arquivo);
    std::stringstream texto;
    texto << entrada.rdbuf();
    const std::string endereco = valorDaLinha(texto.str(), "SERVER NAME");
    const auto barra = endereco.rfind('/');
    if (barra == std::string::npos) return nullptr;
    // The process id in the database name keeps programs that run at the same time on one cluster
    // apart.
    servidor = new ServidorTeste{
        endereco.substr(0, barra + 1), valorDaLinha(texto.str(), "USER NAME"),
        valorDaLinha(texto.str(), "PASSWORD"), "korva_teste_" + std::to_string(getpid())};
    return servidor;
}

bool preparaServidorTeste() {
    if (!servidorTeste()) return false;
    try {
        auto admin = conecta("postgres", {});
        admin->ExecSQL("DROP DATABASE IF EXISTS " + servidor->banco);
        admin->ExecSQL("CREATE DATABASE " + servidor->banco);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Servidor PostgreSQL de teste inacessível: %s\n", e.what());
        return false;
    }
    std::atexit(apagaBanco);
    return true;
}

std::string criaBancoAdicional(const std::string& sufixo) {
    const std::string banco = servidor->banco + "_" + sufixo;
    auto admin = conecta("postgres", {});
    admin->ExecSQL("DROP DATABASE IF EXISTS " + banco + " WITH (FORCE)");
    admin->ExecSQL("CREATE DATABASE " + banco);
    if (!adicionais) adicionais = new std::vector<std::string>();
    adicionais->push_back(banco);
    return banco;
}

std::unique_ptr<db::Connection> conectaAdministrador(const std::string& parametroEspera) {
    return conecta(servidor->banco, parametroEspera);
}

int rodaTestesDoServidor() {
    if (!servidorTeste()) {
        std::printf(
            "PULADO: sem servidor PostgreSQL de teste (KORVA_PG_TESTE não definido; "
            "veja scripts/pg-cluster.sh)\n");
        return kPulado;
    }
    if (!preparaServidorTeste()) return 1;
    return RUN_ALL_TESTS();
}

}  // namespace korva::teste
