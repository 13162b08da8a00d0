#pragma once

// The driver of an ERP database on a PostgreSQL server (libpq): the data layer's driver
// interface, statements sent in Oracle's dialect and translated for PostgreSQL.
// ConnectParams.database is postgresql://HOST:PORT/DATABASE; the user and the password come
// from the settings' own lines. The parameter "WRITE WAIT MS" (default 10000) is how long a
// statement waits for a lock another session holds before it fails with ORA-00054.

#include <memory>
#include <string>

#include "db/driver.h"

namespace korva::db::postgres {

inline constexpr const char* kPostgresDriverName = "KORVA_POSTGRES";

// SET ROLE … IDENTIFIED BY as one statement: the ERP database's gate
// korva.habilita_papel(role, password) checks the password and lets the session take the role
// within this statement's transaction only (the login user is no member otherwise); the role is
// then set. Null when the password is wrong.
inline constexpr const char* kRoleEnable =
    "SELECT CASE WHEN papel IS NULL THEN NULL ELSE set_config('role', papel, false) END "
    "FROM korva.habilita_papel($1, $2) AS papel";

class PostgresDriver : public Driver {
  public:
    std::string name() const override { return kPostgresDriverName; }
    std::unique_ptr<DriverConnection> connect(const ConnectParams& params) override;
};

// Registers PostgresDriver with db::registerDriver (idempotent).
void registerPostgresDriver();

}  // namespace korva::db::postgres
