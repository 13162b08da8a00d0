// The cases' session on the PostgreSQL server of the run: a demo database of its own (see
// tests/postgres/servidor_teste.h), the cases' tables made by the server's administrator.
#include "db/connection.h"
#include "db/installation_settings.h"
#include "db/postgres/postgres_driver.h"
#include "erp/postgres/postgres_demo.h"
#include "oracle_session.h"
#include "servidor_teste.h"
#include "temp_install.h"

namespace korva::dialect_engine {

// Creates lower-case tables in public with PostgreSQL types, because the CREATE statements in
// caseTables use Oracle types. The administrator grants these tables to korva_user and then runs
// only the INSERTs from caseTables, whose unquoted upper-case names fold to these lower-case
// tables.
std::unique_ptr<db::DriverConnection> connectPostgresCases(const std::string& folder) {
    const auto* server = teste::servidorTeste();
    const std::string address = server->enderecoDo(server->banco);
    erp::DemoOptions options;
    options.erpSchema = false;
    const auto demo = erp::postgres::createPostgresDemo(address, server->usuario, server->senha,
                                                        folder + "/demo", options);
    const auto passwords = testsupport::readUsersFile(demo.usersFile);
    {
        auto owner = teste::conectaAdministrador();
        for (const char* sql : {
                 "CREATE TABLE public.colunas (id numeric(10) NOT NULL PRIMARY KEY, "
                 "dia timestamp(0), valor numeric(15,2), texto varchar(20), numtxt varchar(10), "
                 "codigo varchar(10) NOT NULL)",
                 "CREATE TABLE public.filhos (id numeric(10) NOT NULL, pai numeric(10) NOT NULL)",
                 "CREATE TABLE public.destino (id numeric(10) NOT NULL PRIMARY KEY, "
                 "dia timestamp(0), valor numeric(15,2), texto varchar(20))",
                 "GRANT ALL ON public.colunas, public.filhos, public.destino TO korva_user",
             })
            owner->ExecSQL(sql);
        for (const char* sql : caseTables()) {
            // A prefix test: rfind from position 0 matches only statements that begin with INSERT.
            if (std::string(sql).rfind("INSERT", 0) == 0) owner->ExecSQL(sql);
        }
    }
    db::postgres::PostgresDriver driver;
    // Logs on as the demo's ADMIN; at() throws if the users file lacks that entry.
    auto connection = driver.connect({address, "ADMIN", passwords.at("ADMIN"), {}});
    // The role is set before the NLS call, and each statement is stepped to its end with its rows
    // discarded.
    for (const std::string& sql :
         {"SET ROLE KORVA_USER IDENTIFIED BY " + db::readRolePassword().value(),
          std::string("BEGIN KORVA.SET_NLS_PARAMETERS; END;")}) {
        auto statement = connection->prepare(sql);
        while (statement->step()) {
        }
    }
    return connection;
}

}  // namespace korva::dialect_engine
