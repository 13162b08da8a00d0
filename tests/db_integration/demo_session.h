#pragma once

// A copy of the program's demo ERP database for each test (demo_teste.h: the embedded file or
// a database on the run's PostgreSQL cluster), with the installation setting of the test's
// folder (never the developer's), and the data layer's connections on it through the test's
// driver, prepared as the module's session prepares them after connecting.
//
// What the database holds is looked at through the driver directly, on a connection of its
// own, so that a check does not depend on the layer under test.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/driver.h"
#include "db/query.h"
#include "db/value.h"
#include "demo_teste.h"
#include "temp_install.h"

namespace korva::db {

// Values in failure messages: kind and content.
inline void PrintTo(const Value& value, std::ostream* out) {
    if (value.isNull()) {
        *out << "null";
    } else if (value.isText()) {
        *out << "text '" << value.text() << "'";
    } else if (value.isInteger()) {
        *out << "integer " << value.toInt();
    } else if (value.isFloat()) {
        *out << "float " << value.toText();
    } else {
        *out << "date " << value.toText();
    }
}

}  // namespace korva::db

namespace korva::db::integration {

using testsupport::InstallSettingsScope;
using testsupport::readUsersFile;
using testsupport::TempFolder;

// The layer's connection on the test's engine (demo_teste.h), closed: after connecting it enables
// the ERP role with the password of the installation setting and sets the company.
std::unique_ptr<Connection> makeSessionConnection(const std::string& database,
                                                  const std::string& user,
                                                  const std::string& password, int company);

class DemoDatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // An open connection of the layer, logged on as the demo user.
    std::unique_ptr<Connection> connect(const std::string& user = "VENDAS", int company = 1);

    // What the database holds now: the rows of a query run through the driver on a separate
    // session (ADMIN with the role), outside any transaction of the connections under test.
    std::vector<std::vector<Value>> stored(const std::string& sql,
                                           const std::map<std::string, Value>& binds = {});
    // The single value of a one-row, one-column query; fails the test otherwise.
    Value storedValue(const std::string& sql, const std::map<std::string, Value>& binds = {});
    // Runs a statement on the checking session (test data set-up), committed at once.
    void storedExecute(const std::string& sql, const std::map<std::string, Value>& binds = {});

    // A column of the parameters row of a company, as stored.
    Value parametro(const std::string& column, int company = 1);

    std::string rolePassword() const;

    TempFolder folder_;
    std::unique_ptr<testsupport::DemoTeste> demo_;
    std::unique_ptr<InstallSettingsScope> settings_;
    std::string database_;
    std::map<std::string, std::string> passwords_;

  private:
    DriverConnection& checker();
    std::unique_ptr<DriverConnection> checker_;
};

// The parameters record of a company as the record screens open it: cached updates on
// korva_ven.parametros, the row found by CODIGO_EMPRESA alone, the description column of the
// carrier (RAZAO_SOCIAL_TRANSPORTADORA) neither written nor compared. Columns: CODIGO_EMPRESA,
// PERCENTUAL_LIMITE_TROCA (NUMBER(15,2)), SEQUENCIAL_TRANSPORTADORA (NUMBER(10)),
// BLOQUEIO_TABELA_PRECO (NUMBER(1)), OBSERVACAO_CORPO_NOTA (VARCHAR2),
// DATA_INICIO_CONTROLE_FAT (DATE), TIPO_VALIDACAO_DATA_ENTREGA read as NVL(x, 'R'), and the
// description.
void openParametrosRecord(Query& record, int company);
// Its after-open rule: the description off, CODIGO_EMPRESA the key.
void setRecordFlags(Query& record);

// The text of the exception a call raises, or "" when it raises none.
template <typename Call>
std::string errorText(Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

}  // namespace korva::db::integration
