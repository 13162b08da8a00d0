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

// The routine of the ERP database that checks a role's password before SET ROLE:
// korva.confere_senha_papel(role, password) → boolean.
inline constexpr const char* kRolePasswordCheck = "SELECT korva.confere_senha_papel($1, $2)";

class PostgresDriver : public Driver {
  public:
    std::string name() const override { return kPostgresDriverName; }
    std::unique_ptr<DriverConnection> connect(const ConnectParams& params) override;
};

// Registers PostgresDriver with db::registerDriver (idempotent).
void registerPostgresDriver();

}  // namespace korva::db::postgres
