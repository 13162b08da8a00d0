/*
 * Builds what the integration tests stand on. It provides a session connection that, after
 * connecting, enables the role with the password from the installation setting, then sets the NLS
 * parameters and the company. It also opens the parameters record as the record screens do. The
 * fixture creates a demo database per test and reads it back through the driver on a separate
 * ADMIN connection. SetUp must run before connect or checker, since both use the database path and
 * passwords it loads.
 */
#include "demo_session.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "db/installation_settings.h"

namespace korva::db::integration {

std::unique_ptr<Connection> makeSessionConnection(const std::string& database,
                                                  const std::string& user,
                                                  const std::string& password, int company) {
    auto connection = std::make_unique<Connection>();
    connection->SetConnectionName("OracleConnection");
    connection->SetDriverName(testsupport::driverDoTeste());
    connection->SetDatabase(database);
    connection->SetUserName(user);
    connection->SetPassword(password);
    connection->SetParam("DEFAULT COMPANY", std::to_string(company));
    // Runs after the connection opens, with the role first and then the NLS and company calls.
    connection->AfterConnect = [](Connection& c) {
        const auto role = readRolePassword();
        // A missing role password makes the connect itself fail, rather than leaving a session
        // without the role.
        if (!role) throw std::runtime_error("installation setting without the role password");
        c.ExecSQL("SET ROLE KORVA_USER IDENTIFIED BY " + *role);
        c.ExecSQL("BEGIN KORVA.SET_NLS_PARAMETERS; END;");
        // The company is bound as a floating-point number parsed from the DEFAULT COMPANY param,
        // so "1" becomes 1.0.
        c.ExecSQL("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;",
                  {{"empresa", Value(std::stod(c.Param("DEFAULT COMPANY")))}});
    };
    return connection;
}

namespace {

constexpr const char* kRecordSql =
    "SELECT P.CODIGO_EMPRESA, P.PERCENTUAL_LIMITE_TROCA, P.SEQUENCIAL_TRANSPORTADORA,\n"
    "       P.BLOQUEIO_TABELA_PRECO, P.OBSERVACAO_CORPO_NOTA, P.DATA_INICIO_CONTROLE_FAT,\n"
    "       NVL(P.TIPO_VALIDACAO_DATA_ENTREGA, 'R') TIPO_VALIDACAO_DATA_ENTREGA,\n"
    "       (SELECT T.RAZAO_SOCIAL FROM korva_ven.transportadora T\n"
    "         WHERE T.SEQUENCIAL_TRANSPORTADORA = P.SEQUENCIAL_TRANSPORTADORA)\n"
    "         RAZAO_SOCIAL_TRANSPORTADORA\n"
    "  FROM korva_ven.parametros P\n"
    " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA";

}  // namespace

void setRecordFlags(Query& record) {
    // InWhere is cleared on every field first, so only the key takes part in finding the row.
    for (Field* field : record.Fields()) field->SetInWhere(false);
    // All three provider flags are on for the key and all off for the looked-up description, so
    // the description is never written.
    record.FieldByName("CODIGO_EMPRESA").SetProviderFlags({true, true, true});
    record.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").SetProviderFlags({false, false, false});
}

void openParametrosRecord(Query& record, int company) {
    record.SetName("MainTable");
    record.SetSQLText(kRecordSql);
    record.SetCachedUpdates(true);
    record.UpdateOptions().UpdateTableName = "korva_ven.parametros";
    record.ParamByName("CODIGO_EMPRESA").SetAsInteger(company);
    record.AfterOpen = setRecordFlags;  // fields are new at every open
    record.Open();
}

void DemoDatabaseTest::SetUp() {
    demo_ = std::make_unique<testsupport::DemoTeste>(folder_.path());
    // The scope points the installation setting at the test folder until TearDown resets it.
    settings_ = std::make_unique<InstallSettingsScope>(demo_->instalacao());
    database_ = demo_->banco();
    // Passwords per user, where at() in connect and checker throws std::out_of_range for a user
    // missing from the file.
    passwords_ = readUsersFile(demo_->usuarios());
}

void DemoDatabaseTest::TearDown() {
    // The checking connection is dropped first, then the setting, then the demo database it points
    // into.
    checker_.reset();
    settings_.reset();
    demo_.reset();
}

std::unique_ptr<Connection> DemoDatabaseTest::connect(const std::string& user, int company) {
    auto connection = makeSessionConnection(database_, user, passwords_.at(user), company);
    connection->Open();
    return connection;
}

std::string DemoDatabaseTest::rolePassword() const {
    // value() throws std::bad_optional_access when the setting holds no role password.
    return readRolePassword().value();
}

DriverConnection& DemoDatabaseTest::checker() {
    // Opened on first use and kept for the rest of the test.
    if (!checker_) {
        const auto driver = findDriver(testsupport::driverDoTeste());
        checker_ = driver->connect({database_, "ADMIN", passwords_.at("ADMIN"), {}});
        auto role = checker_->prepare("SET ROLE KORVA_USER IDENTIFIED BY " + rolePassword());
        // Stepping to the end runs SET ROLE, which yields no rows.
        while (role->step()) {
        }
    }
    return *checker_;
}

std::vector<std::vector<Value>> DemoDatabaseTest::stored(
    const std::string& sql, const std::map<std::string, Value>& binds) {
    auto statement = checker().prepare(sql);
    for (const auto& [name, value] : binds) statement->bind(name, value);
    std::vector<std::vector<Value>> rows;
    while (statement->step()) {
        std::vector<Value> row;
        // Copies every column of each row in order.
        for (int i = 0; i < statement->columnCount(); ++i) row.push_back(statement->value(i));
        rows.push_back(std::move(row));
    }
    return rows;
}

Value DemoDatabaseTest::storedValue(const std::string& sql,
                                    const std::map<std::string, Value>& binds) {
    const auto rows = stored(sql, binds);
    EXPECT_EQ(rows.size(), 1u) << sql;
    // This also catches a single row with several columns, and it avoids indexing into an empty
    // result.
    if (rows.size() != 1 || rows[0].size() != 1) {
        ADD_FAILURE() << "not one value: " << sql;
        return {};
    }
    return rows[0][0];
}

void DemoDatabaseTest::storedExecute(const std::string& sql,
                                     const std::map<std::string, Value>& binds) {
    auto statement = checker().prepare(sql);
    for (const auto& [name, value] : binds) statement->bind(name, value);
    // Steps to completion and discards any rows.
    while (statement->step()) {
    }
}

Value DemoDatabaseTest::parametro(const std::string& column, int company) {
    // The column name is pasted into the SQL text, while the company is bound as :E.
    return storedValue("SELECT " + column + " FROM korva_ven.parametros WHERE CODIGO_EMPRESA = :E",
                       {{"E", Value(company)}});
}

}  // namespace korva::db::integration
