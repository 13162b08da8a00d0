#include "oracle_session.h"

#include "db/dialect/oracle_date_format.h"
#include "db/dialect/oracle_number_format.h"
#include "db/installation_settings.h"
#include "erp/engine/demo_database.h"
#include "erp/engine/embedded_driver.h"
#include "temp_install.h"

namespace korva::dialect_engine {

struct OracleSession::State {
    testsupport::TempFolder folder;
    std::unique_ptr<testsupport::InstallSettingsScope> settings;
    std::unique_ptr<db::DriverConnection> connection;
};

namespace {

void execute(db::DriverConnection& connection, const std::string& sql,
             const std::map<std::string, db::Value>& binds = {}) {
    auto statement = connection.prepare(sql);
    for (const auto& [name, value] : binds) statement->bind(name, value);
    while (statement->step()) {
    }
}

std::string render(const db::Value& v) {
    if (v.isNull()) return "<null>";
    if (v.isInteger()) return std::to_string(v.toInt());
    if (v.isFloat()) return db::dialect::oracleNumberText(v.toDouble());
    if (v.isDateTime())
        return db::dialect::formatOracleDate(v.toDateTime(), db::dialect::kSessionDateFormat)
            .value_or("?");
    return v.toText();
}

}  // namespace

OracleSession& OracleSession::shared() {
    static OracleSession session;
    return session;
}

OracleSession::OracleSession() : state_(std::make_shared<State>()) {
    const auto dir = state_->folder.path();
    state_->settings = std::make_unique<testsupport::InstallSettingsScope>(dir / "instalacao.conf");
    erp::DemoOptions options;
    options.erpSchema = false;
    const erp::DemoDatabase database = erp::createDemoDatabase((dir / "demo.db").string(), options);
    const auto passwords = testsupport::readUsersFile(database.usersFile);
    erp::EmbeddedDriver driver;
    state_->connection = driver.connect({database.path, "ADMIN", passwords.at("ADMIN"), {}});
    execute(*state_->connection,
            "SET ROLE KORVA_USER IDENTIFIED BY " + db::readRolePassword().value());
    execute(*state_->connection, "BEGIN KORVA.SET_NLS_PARAMETERS; END;");
}

std::string OracleSession::run(const std::string& sql,
                               const std::map<std::string, db::Value>& binds) {
    try {
        auto statement = state_->connection->prepare(sql);
        for (const auto& [name, value] : binds) statement->bind(name, value);
        std::string out;
        bool firstRow = true;
        while (statement->step()) {
            if (!firstRow) out += ";";
            firstRow = false;
            for (int i = 0; i < statement->columnCount(); ++i) {
                if (i) out += "|";
                out += render(statement->value(i));
            }
        }
        return out;
    } catch (const db::DatabaseError& e) {
        return e.what();
    }
}

}  // namespace korva::dialect_engine
