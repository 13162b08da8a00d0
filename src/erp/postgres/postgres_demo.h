#pragma once

// Creating the demonstration ERP database on a PostgreSQL server: the stand-in's objects
// (postgres_schema), the demo rows, the role's password and the demo users, as the embedded
// database's creation does for a file.

#include <string>

#include "erp/engine/demo_database.h"

namespace korva::erp::postgres {

struct PostgresDemo {
    std::string usersFile;     // PREFIX.users: "USER=PASSWORD" lines, mode 0600
    std::string settingsFile;  // PREFIX.settings: settings text for the host, mode 0600
};

// `address` is postgresql://HOST:PORT/DATABASE, an existing database without the ERP's
// schemas; `adminUser` may create schemas, roles and extensions. Login users are the
// server's, shared by its databases: a demo user that exists already gets a new password.
// The role password comes from the installation setting (generated there when absent).
// Everything but the users is created in one transaction: a failure leaves the database as
// it was.
PostgresDemo createPostgresDemo(const std::string& address, const std::string& adminUser,
                                const std::string& adminPassword, const std::string& prefix,
                                const DemoOptions& options = {});

}  // namespace korva::erp::postgres
