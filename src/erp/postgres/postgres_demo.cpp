/*
 * Builds a demonstration ERP database on a PostgreSQL server in one pass. It connects as the
 * administrator and refuses a database that already has the korva schema. It then creates the
 * server-wide role, the schema objects, the role's hashed password, the optional demo rows and
 * each demo user with their rights and companies. The schema work, the rows and the user records
 * run in one transaction, which is rolled back and the error rethrown on any failure. Only after
 * the commit are the users' passwords and the host settings written to two owner-only files named
 * from the prefix.
 */
#include "erp/postgres/postgres_demo.h"

#include "db/connection.h"
#include "db/installation_settings.h"
#include "db/postgres/postgres_driver.h"
#include "db/query.h"
#include "erp/engine/catalog.h"
#include "erp/engine/passwords.h"
#include "erp/postgres/postgres_role_gate.h"
#include "erp/postgres/postgres_schema.h"
#include "erp/schema/demo_rows.h"

namespace korva::erp::postgres {
namespace {

std::string rolePasswordForInstallation() {
    // Reuses the role password stored for the installation, so several demo databases share it; a
    // password is generated and saved only when none is stored.
    if (auto existing = db::readRolePassword()) return *existing;
    std::string generated = randomRolePassword();
    db::writeRolePassword(generated);
    return generated;
}

bool hasErpSchema(db::Connection& connection) {
    db::Query q(&connection);
    q.SetSQLText("SELECT COUNT(*) AS N FROM pg_namespace WHERE nspname = 'korva'");
    q.Open();
    // Looks for the korva namespace only; other existing schemas do not stop the demo.
    return q.FieldByName("N").AsVariant().toInt() > 0;
}

void insertRows(db::Connection& connection, const schema::DemoRows& rows) {
    std::string sql = "INSERT INTO " + std::string(rows.table) + " (" + rows.columns + ") VALUES (";
    // The placeholder count comes from the first row, so every row is expected to have the same
    // width. With three columns the text ends in VALUES (:1, :2, :3), and with no rows nothing is
    // executed.
    const std::size_t count = rows.rows.empty() ? 0 : rows.rows.front().size();
    for (std::size_t i = 0; i < count; ++i) sql += (i ? ", :" : ":") + std::to_string(i + 1);
    sql += ")";
    for (const auto& row : rows.rows) {
        std::vector<db::NamedValue> values;
        for (std::size_t i = 0; i < row.size(); ++i)
            values.push_back({std::to_string(i + 1), row[i]});
        connection.ExecSQL(sql, values);
    }
}

}  // namespace

PostgresDemo createPostgresDemo(const std::string& address, const std::string& adminUser,
                                const std::string& adminPassword, const std::string& prefix,
                                const DemoOptions& options) {
    db::postgres::registerPostgresDriver();
    db::Connection connection;
    connection.SetDriverName(db::postgres::kPostgresDriverName);
    connection.SetDatabase(address);
    connection.SetUserName(adminUser);
    connection.SetPassword(adminPassword);
    connection.Open();
    if (hasErpSchema(connection)) {
        throw std::runtime_error("O banco " + address +
                                 " já tem o esquema KORVA: crie a demonstração num banco vazio.");
    }
    const std::string rolePassword = rolePasswordForInstallation();
    std::vector<std::string> passwords;
    // One password per user, indexed like options.users, so the files written after the commit
    // pair each name with its own password.
    for (std::size_t i = 0; i < options.users.size(); ++i)
        passwords.push_back(randomUserPassword());

    // Roles belong to the whole server, so this one is created outside the transaction and only
    // when it is missing; the schema's own CREATE ROLE statements are skipped below.
    connection.ExecSQL(
        "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'korva_user') THEN "
        "CREATE ROLE korva_user NOLOGIN; END IF; END $$");
    connection.StartTransaction();
    try {
        for (const auto& statement : postgresSchemaStatements()) {
            if (statement.rfind("CREATE ROLE ", 0) == 0) continue;  // made above, once a server
            connection.ExecSQL(statement);
        }
        // Only a bcrypt hash of the role password is stored, computed on the server with crypt and
        // gen_salt.
        connection.ExecSQL(
            "INSERT INTO korva_seguranca.papel (papel, senha_hash) "
            "VALUES (:papel, crypt(:senha, gen_salt('bf')))",
            {{"papel", db::Value(std::string(catalog::kErpRole))},
             {"senha", db::Value(rolePassword)}});
        if (options.erpSchema) {
            for (auto part :
                 {schema::demoCompanies(), schema::demoMasterData(), schema::demoParametros()}) {
                for (const auto& rows : part) insertRows(connection, rows);
            }
        }
        // Defines the helper that the next call uses to create or update each demo login with its
        // password.
        connection.ExecSQL(defineUserFunction());
        for (std::size_t i = 0; i < options.users.size(); ++i) {
            const DemoUser& user = options.users[i];
            connection.ExecSQL(
                "SELECT pg_temp.korva_define_usuario(:usuario, :senha)",
                {{"usuario", db::Value(user.name)}, {"senha", db::Value(passwords[i])}});
            connection.ExecSQL(
                "INSERT INTO korva_seguranca.usuario (usuario, no_insert, no_update, no_delete) "
                "VALUES (:usuario, :no_insert, :no_update, :no_delete)",
                {{"usuario", db::Value(user.name)},
                 {"no_insert", db::Value(int(user.noInsert))},
                 {"no_update", db::Value(int(user.noUpdate))},
                 {"no_delete", db::Value(int(user.noDelete))}});
            // Each permitted company gets its own row linking it to the user.
            for (int company : user.companies) {
                connection.ExecSQL(
                    "INSERT INTO korva_seguranca.empresa_usuario (usuario, codigo_empresa) "
                    "VALUES (:usuario, :empresa)",
                    {{"usuario", db::Value(user.name)}, {"empresa", db::Value(company)}});
            }
        }
        connection.Commit();
    } catch (...) {
        // Any failure undoes the transaction and is rethrown, so neither file is written.
        connection.Rollback();
        throw;
    }

    PostgresDemo result{prefix + ".users", prefix + ".settings"};
    std::string users;
    std::string adminUserPassword;
    for (std::size_t i = 0; i < options.users.size(); ++i) {
        users += options.users[i].name + "=" + passwords[i] + "\n";
        // The settings file logs in as ADMIN; when no demo user has that name, its password line
        // is left empty.
        if (options.users[i].name == "ADMIN") adminUserPassword = passwords[i];
    }
    db::writeOwnerOnlyFile(result.usersFile, users);
    db::writeOwnerOnlyFile(result.settingsFile, "SERVER NAME=" + address +
                                                    "\nUSER NAME=ADMIN\nPASSWORD=" +
                                                    adminUserPassword + "\nDEFAULT COMPANY=1\n");
    return result;
}

}  // namespace korva::erp::postgres
