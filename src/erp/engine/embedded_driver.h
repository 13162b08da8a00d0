#pragma once

// The driver of the embedded ERP database: the data layer's driver interface over the
// stand-in server. Statements arrive in Oracle's dialect and are translated (once per
// distinct text) before SQLite runs them.

#include <memory>
#include <string>

#include "db/driver.h"

namespace korva::erp {

class ServerConnection;

inline constexpr const char* kEmbeddedDriverName = "KORVA_EMBEDDED";

class EmbeddedDriver : public db::Driver {
  public:
    std::string name() const override { return kEmbeddedDriverName; }
    // database = path of the database file.
    std::unique_ptr<db::DriverConnection> connect(const db::ConnectParams& params) override;
};

// Registers EmbeddedDriver with db::registerDriver (idempotent).
void registerEmbeddedDriver();

// The driver connection over an already open server connection (tests, tools).
std::unique_ptr<db::DriverConnection> wrapServerConnection(
    std::shared_ptr<ServerConnection> connection);

}  // namespace korva::erp
