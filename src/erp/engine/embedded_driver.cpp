#include "erp/engine/embedded_driver.h"

#include <charconv>

#include "erp/engine/embedded_statements.h"
#include "erp/engine/schema_catalogue.h"
#include "erp/engine/server_connection.h"

namespace korva::erp {
namespace {

class EmbeddedConnection : public db::DriverConnection {
  public:
    // server_ is declared before catalogue_, so it is already moved in when the catalogue reads
    // its handle; the server passed in must not be null.
    explicit EmbeddedConnection(std::shared_ptr<ServerConnection> server)
        : server_(std::move(server)), catalogue_(server_->handle()) {}

    std::unique_ptr<db::DriverStatement> prepare(std::string_view sql) override {
        const auto& server = open();
        auto translation = db::dialect::translate(sql, &catalogue_);
        // The catalogue is told at prepare time, before the statement runs, so even a statement
        // that is never stepped counts as a schema change.
        if (translation->changesSchema) catalogue_.schemaChanged();
        return makeStatement(server, std::move(translation));
    }

    void begin() override { beginTransaction(*open()); }
    void commit() override { endTransaction(*open(), true); }
    void rollback() override { endTransaction(*open(), false); }
    // After close() these two report no transaction and zero commits instead of throwing, unlike
    // the calls that go through open().
    bool inTransaction() const override { return server_ && server_->inTransaction(); }
    std::uint64_t commitCount() const override { return server_ ? server_->session().commits : 0; }

    // Statements still alive keep the server connection until they go.
    void close() override { server_.reset(); }

  private:
    const std::shared_ptr<ServerConnection>& open() const {
        // Every operation that needs the server after close() fails here with Oracle's
        // not-connected error.
        if (!server_) throw db::DatabaseError("ORA-03114: não conectado ao ORACLE");
        return server_;
    }

    std::shared_ptr<ServerConnection> server_;
    SchemaCatalogue catalogue_;  // reads server_'s schema; unused once it is closed
};

}  // namespace

std::unique_ptr<db::DriverConnection> EmbeddedDriver::connect(const db::ConnectParams& params) {
    std::shared_ptr<ServerConnection> server =
        ServerConnection::open(params.database, params.user, params.password);
    // How long a write waits for another session's to end, in milliseconds.
    if (const auto limit = params.extra.find("WRITE WAIT MS"); limit != params.extra.end()) {
        // A text that does not parse leaves the server's limit as it was: "2500" sets 2500 ms,
        // "abc" is ignored, and "15x" sets 15, because from_chars stops at the first non-digit and
        // still succeeds.
        long ms = 0;
        const auto& text = limit->second;
        if (std::from_chars(text.data(), text.data() + text.size(), ms).ec == std::errc()) {
            server->setWriteWaitLimit(std::chrono::milliseconds(ms));
        }
    }
    return wrapServerConnection(std::move(server));
}

std::unique_ptr<db::DriverConnection> wrapServerConnection(
    std::shared_ptr<ServerConnection> connection) {
    return std::make_unique<EmbeddedConnection>(std::move(connection));
}

void registerEmbeddedDriver() {
    // Registers only when no driver of this name is present, so repeated calls do nothing.
    if (!db::findDriver(kEmbeddedDriverName)) {
        db::registerDriver(std::make_shared<EmbeddedDriver>());
    }
}

}  // namespace korva::erp
