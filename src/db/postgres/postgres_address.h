#pragma once

// The server a settings text names: SERVER NAME=postgresql://HOST:PORT/DATABASE. The user
// and the password come from their own lines, never from the address.

#include <string>
#include <string_view>

#include "db/server_address.h"

namespace korva::db::postgres {

struct PostgresAddress {
    std::string host;
    std::string port;  // "5432" when the address gives none
    std::string database;
};

using db::isPostgresAddress;

// Throws db::DatabaseError, without quoting the text (it might hold a password), when the
// address is not HOST[:PORT]/DATABASE or carries a user, a password or options.
PostgresAddress parsePostgresAddress(std::string_view serverName);

}  // namespace korva::db::postgres
