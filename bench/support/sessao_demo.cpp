/*
 * Makes a unique temporary folder, creates the demo database in it and opens the library's
 * connection as ADMIN on company 1, then installs the library and the connection as globals. The
 * destructor clears both globals before freeing the library, so they never point at a freed
 * object, and then deletes the folder.
 */
#include "sessao_demo.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "db/connection.h"
#include "erp/engine/demo_database.h"
#include "framework/main_connection.h"

namespace korva::bench {

SessaoDemo::SessaoDemo(const char* prefixo) {
    std::string modelo =
        (std::filesystem::temp_directory_path() / (std::string(prefixo) + "-XXXXXX")).string();
    if (::mkdtemp(modelo.data()) == nullptr) throw std::runtime_error("mkdtemp");
    pasta = modelo;
    ::setenv("KORVA_INSTALL_SETTINGS", (pasta / "instalacao.conf").c_str(), 1);
    const auto demo = erp::createDemoDatabase((pasta / "demo.db").string());
    std::string senha;
    std::ifstream usuarios(demo.usersFile);
    for (std::string linha; std::getline(usuarios, linha);) {
        // This is a prefix test, so the last ADMIN= line wins; with none, the password stays
        // empty.
        if (linha.rfind("ADMIN=", 0) == 0) senha = linha.substr(6);
    }
    biblioteca = std::make_unique<module::TGlobal_Library>();
    db::Connection& conexao = biblioteca->DBXConnection;
    conexao.SetDatabase(demo.path);
    conexao.SetUserName("ADMIN");
    conexao.SetPassword(senha);
    conexao.SetParam("DEFAULT COMPANY", "1");
    conexao.Open();
    module::SetGlobal_Library(biblioteca.get());
    framework::SetMainConnection(&conexao);
}

SessaoDemo::~SessaoDemo() {
    framework::SetMainConnection(nullptr);
    module::SetGlobal_Library(nullptr);
    biblioteca.reset();
    std::error_code ignorado;
    std::filesystem::remove_all(pasta, ignorado);
}

}  // namespace korva::bench
