// korva-sql: creates demo databases of the embedded ERP server and runs Oracle-dialect
// statements against one as a given user.

#include <cstring>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "db/installation_settings.h"
#include "db/server_address.h"
#ifdef KORVA_WITH_POSTGRES
#include "db/postgres/postgres_driver.h"
#include "erp/postgres/postgres_demo.h"
#endif
#include "erp/engine/demo_database.h"
#include "erp/engine/embedded_driver.h"
#include "erp/tool/password_prompt.h"
#include "erp/tool/script_reader.h"
#include "erp/tool/statement_runner.h"

namespace {

using namespace korva;

// Each form matches the exact argument positions main checks; this text goes to standard error for
// any other count or layout.
constexpr const char* kUsage =
    "Uso:\n"
    "  korva-sql --create-demo ARQUIVO\n"
    "      cria um banco de demonstração (recusa um arquivo existente)\n"
    "  korva-sql --create-demo postgresql://SERVIDOR:PORTA/BANCO PREFIXO --user USUARIO\n"
    "      cria a demonstração num banco vazio de um servidor PostgreSQL como USUARIO (que\n"
    "      cria esquemas e usuários) e grava PREFIXO.users e PREFIXO.settings\n"
    "  korva-sql ARQUIVO|postgresql://SERVIDOR:PORTA/BANCO --user USUARIO\n"
    "      executa as instruções lidas da entrada padrão como USUARIO, com a atribuição do ERP\n"
    "      habilitada. Uma instrução termina com ';' no fim da linha; um bloco PL/SQL, com uma\n"
    "      linha contendo só '/'. A senha vem de KORVA_PASSWORD ou é pedida no terminal.\n";

// Prints the three paths that createDemoDatabase returns; a failure reaches main as an exception
// and exits with 1.
int createDemo(const std::string& path) {
    const auto database = erp::createDemoDatabase(path);
    std::cout << "Banco de demonstração criado: " << database.path << '\n'
              << "Usuários e senhas (somente o dono lê): " << database.usersFile << '\n'
              << "Configuração pronta para o programa: " << database.settingsFile << '\n';
    return 0;
}

#ifndef KORVA_WITH_POSTGRES
// Used by both PostgreSQL paths in builds without the driver; its exception reaches main's
// handler, which prints it and returns 1.
[[noreturn]] void withoutPostgres() {
    throw std::runtime_error(
        "korva-sql foi compilado sem o driver PostgreSQL (libpq): instale libpq-dev e recompile.");
}
#endif

int createPostgresDemo(const std::string& address, const std::string& prefix,
                       const std::string& user) {
#ifdef KORVA_WITH_POSTGRES
    // Returns exit code 2, as for a usage error, when neither KORVA_PASSWORD nor a terminal
    // supplies a password.
    const auto password = erp::tool::userPassword(user);
    if (!password) {
        std::cerr << "Informe a senha de " << user << " em KORVA_PASSWORD.\n";
        return 2;
    }
    const auto demo = erp::postgres::createPostgresDemo(address, user, *password, prefix);
    std::cout << "Banco de demonstração criado: " << address << '\n'
              << "Usuários e senhas (somente o dono lê): " << demo.usersFile << '\n'
              << "Configuração pronta para o programa: " << demo.settingsFile << '\n';
    return 0;
#else
    (void)address, (void)prefix, (void)user;
    // This call throws, so the function never reaches its end without a return value.
    withoutPostgres();
#endif
}

std::unique_ptr<db::DriverConnection> connectTo(const std::string& database,
                                                const std::string& user,
                                                const std::string& password) {
    // Strings that isPostgresAddress accepts go to the PostgreSQL driver; any other string is
    // opened by the embedded driver.
    if (db::isPostgresAddress(database)) {
#ifdef KORVA_WITH_POSTGRES
        return db::postgres::PostgresDriver().connect({database, user, password, {}});
#else
        withoutPostgres();
#endif
    }
    return erp::EmbeddedDriver().connect({database, user, password, {}});
}

int runScript(const std::string& path, const std::string& user) {
    const auto password = erp::tool::userPassword(user);
    if (!password) {
        std::cerr << "Informe a senha de " << user << " em KORVA_PASSWORD.\n";
        return 2;
    }
    // The role password comes from the installation settings, not from the user; without it no
    // statement runs.
    const auto rolePassword = db::readRolePassword();
    if (!rolePassword) {
        std::cerr << "Nenhuma senha de atribuição em " << db::installationSettingsPath() << ".\n";
        return 2;
    }
    auto connection = connectTo(path, user, *password);
    // The role is enabled once, before the first statement, so every statement of the script runs
    // under KORVA_USER.
    connection->prepare("SET ROLE KORVA_USER IDENTIFIED BY " + *rolePassword)->step();

    erp::tool::ScriptReader reader(std::cin);
    // Statements run one at a time until the reader reports the end of input. The first failure
    // stops the loop, and its message is prefixed with the input line where that statement began.
    while (auto statement = reader.next()) {
        try {
            erp::tool::runStatement(*connection, *statement, std::cout);
        } catch (const std::exception& e) {
            throw std::runtime_error("Comando da linha " + std::to_string(reader.StatementLine()) +
                                     " da entrada: " + e.what());
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // Arguments are matched by count first: 3 for an embedded demo, 4 for a script run, and 6
        // for a PostgreSQL demo whose second argument must be a PostgreSQL address; a 6-argument
        // call with any other address gets the usage text.
        if (argc == 3 && std::strcmp(argv[1], "--create-demo") == 0) return createDemo(argv[2]);
        if (argc == 4 && std::strcmp(argv[2], "--user") == 0) return runScript(argv[1], argv[3]);
        if (argc == 6 && std::strcmp(argv[1], "--create-demo") == 0 &&
            std::strcmp(argv[4], "--user") == 0 && db::isPostgresAddress(argv[2])) {
            return createPostgresDemo(argv[2], argv[3], argv[5]);
        }
        std::cerr << kUsage;
        return 2;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
}
