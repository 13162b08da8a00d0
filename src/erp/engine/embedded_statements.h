#pragma once

// Driver statements, one class per kind of translated text.

#include <memory>
#include <string_view>

#include "db/dialect/translation.h"
#include "db/driver.h"
#include "erp/engine/server_connection.h"

namespace korva::erp {

std::unique_ptr<db::DriverStatement> makeStatement(
    std::shared_ptr<ServerConnection> connection,
    std::shared_ptr<const db::dialect::Translation> translation);

// BEGIN when no transaction is open; nothing otherwise. Both are in the SQL trace.
void beginTransaction(ServerConnection& connection);
// COMMIT / ROLLBACK when a transaction is open; nothing otherwise.
void endTransaction(ServerConnection& connection, bool commit);

}  // namespace korva::erp
