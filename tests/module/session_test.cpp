// DBSyncXE and the session set-up against a demo database of its own per test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "db/query.h"
#include "db/sql_trace.h"
#include "demo_install.h"
#include "module/global_library.h"
#include "module/routines.h"
#include "plugin/module_instance.h"

using korva::module::Module;

namespace {

// Reads the company the database session currently holds through Get_Empresa. It is returned as a
// double because the field is read with AsFloat.
double sessionCompany(korva::db::Connection& connection) {
    korva::db::Query query(&connection);
    query.SetSQLText("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual");
    query.Open();
    return query.FieldByName("EMPRESA").AsFloat();
}

// Returns the text of any std::exception the call throws, or an empty string when it returns
// normally. Other exception types pass through.
std::string failureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

class SessionTest : public ::testing::Test {
  protected:
    // The demo database is created with erpSchema off. Being declared before module, the install
    // is destroyed after the module.
    DemoInstall install{false};
    Module module;
};

// The text given for DEFAULT COMPANY and the company the session must then hold.
struct CompanyCase {
    const char* settingsValue;  // nullptr: no "DEFAULT COMPANY" line
    double company;
};

void PrintTo(const CompanyCase& c, std::ostream* os) {
    *os << "DEFAULT COMPANY=" << (c.settingsValue ? c.settingsValue : "(null)") << " -> "
        << c.company;
}

class DefaultCompanyTest : public SessionTest, public ::testing::WithParamInterface<CompanyCase> {};

TEST_P(DefaultCompanyTest, TheSessionStartsWithTheSettingsCompany) {
    module.DBSyncXE(install.Settings(GetParam().settingsValue).c_str());
    auto& connection = module.Sessao()->DBXConnection;
    EXPECT_TRUE(connection.Connected());
    // The session's company is parsed from the settings text, while the connection keeps that text
    // itself as its parameter.
    EXPECT_DOUBLE_EQ(sessionCompany(connection), GetParam().company);
    EXPECT_EQ(connection.Param("DEFAULT COMPANY"),
              GetParam().settingsValue ? GetParam().settingsValue : "");
    module.LibExit();
}

// "12" gives 12 and "1,5" is read with a decimal comma as 1.5. Empty, non-numeric or missing text
// all give 0.
INSTANTIATE_TEST_SUITE_P(Values, DefaultCompanyTest,
                         ::testing::Values(CompanyCase{"12", 12}, CompanyCase{"1,5", 1.5},
                                           CompanyCase{"", 0}, CompanyCase{"abc", 0},
                                           CompanyCase{nullptr, 0}));

// Setting names are matched regardless of case: lowercase names still connect as ADMIN with
// company 3.
TEST_F(SessionTest, NamesInLowerCaseAreReadTheSame) {
    const std::string settings = "server name=" + install.DatabasePath() +
                                 "\nuser name=ADMIN\npassword=" + install.AdminPassword() +
                                 "\ndefault company=3\n";
    module.DBSyncXE(settings.c_str());
    EXPECT_DOUBLE_EQ(sessionCompany(module.Sessao()->DBXConnection), 3);
    EXPECT_EQ(korva::module::RetornaUsuario(), "ADMIN");
    module.LibExit();
}

// SetEmpresa, called through the module or through the session, changes the company RetornaEmpresa
// reports. The connection's DEFAULT COMPANY parameter keeps the "1" from the settings.
TEST_F(SessionTest, SetEmpresaChangesTheSessionButNotTheDefaultCompany) {
    module.DBSyncXE(install.Settings("1").c_str());
    module.SetEmpresa(4);
    EXPECT_EQ(korva::module::RetornaEmpresa(), 4);
    EXPECT_EQ(module.Sessao()->DBXConnection.Param("DEFAULT COMPANY"), "1");
    module.Sessao()->SetEmpresa(2);
    EXPECT_EQ(korva::module::RetornaEmpresa(), 2);
    module.LibExit();
}

// The spare connection stays closed after DBSyncXE. On Open it takes the main connection's
// database and parameters, including EnableBCD set to "False" and the default company.
TEST_F(SessionTest, TheSpareConnectionCopiesTheMainOnesParametersWhenItConnects) {
    module.DBSyncXE(install.Settings("5").c_str());
    auto& spare = module.Sessao()->SQLconectionThreads;
    EXPECT_FALSE(spare.Connected());
    spare.Open();  // succeeds only with the main connection's user and password
    EXPECT_TRUE(spare.Connected());
    EXPECT_EQ(spare.Param("EnableBCD"), "False");
    EXPECT_EQ(spare.Param("DEFAULT COMPANY"), "5");
    EXPECT_EQ(spare.Database(), install.DatabasePath());
    module.LibExit();
}

TEST_F(SessionTest, AWrongDatabasePasswordFailsWithoutNamingEitherPassword) {
    const std::string wrong = "SenhaErrada123";
    const std::string message =
        failureOf([&] { module.DBSyncXE(install.SettingsWithPassword(wrong).c_str()); });
    ASSERT_FALSE(message.empty());
    EXPECT_EQ(message.find(wrong), std::string::npos) << message;
    EXPECT_EQ(message.find(DemoInstall::kRolePassword), std::string::npos) << message;
    EXPECT_FALSE(module.Sessao()->DBXConnection.Connected());
    module.LibExit();
}

// The database login itself succeeds, then the role is refused. Neither password may appear in the
// message, and the connection ends up closed.
TEST_F(SessionTest, AWrongRolePasswordFailsAfterConnectingWithoutNamingEitherPassword) {
    const std::string otherRolePassword = "OUTRASENHA2024ROLE0123456789";
    install.SetRolePassword(otherRolePassword);
    const std::string message = failureOf([&] { module.DBSyncXE(install.Settings().c_str()); });
    ASSERT_FALSE(message.empty());
    EXPECT_EQ(message.find(otherRolePassword), std::string::npos) << message;
    EXPECT_EQ(message.find(install.AdminPassword()), std::string::npos) << message;
    EXPECT_FALSE(module.Sessao()->DBXConnection.Connected());
    module.LibExit();
}

struct RefusedRoleCase {
    const char* password;
};

void PrintTo(const RefusedRoleCase& c, std::ostream* os) {
    *os << "senha " << (c.password ? c.password : "(null)");
}

class RefusedRolePasswordTest : public SessionTest,
                                public ::testing::WithParamInterface<RefusedRoleCase> {};

TEST_P(RefusedRolePasswordTest, FailsBeforeTheRoleReachesTheDatabase) {
    // The role password is rewritten in the installation settings before DBSyncXE reads it.
    install.SetRolePassword(GetParam().password);
    const auto trace = install.Folder() / "trace.txt";
    // Statements sent to the database are traced into the install folder only around the DBSyncXE
    // call.
    korva::db::SqlTrace::setFile(trace.string());
    const std::string message = failureOf([&] { module.DBSyncXE(install.Settings().c_str()); });
    korva::db::SqlTrace::setFile("");

    EXPECT_NE(message.find("senha do papel"), std::string::npos) << message;
    EXPECT_EQ(message.find(GetParam().password), std::string::npos) << message;
    std::ifstream in(trace);
    std::ostringstream sent;
    sent << in.rdbuf();
    // No SET ROLE in the trace shows the password text was refused before any role statement was
    // sent.
    EXPECT_EQ(sent.str().find("SET ROLE"), std::string::npos) << sent.str();
    EXPECT_FALSE(module.Sessao()->DBXConnection.Connected());
    module.LibExit();
}

// Lowercase letters, a space, a semicolon and a quote are each refused.
INSTANTIATE_TEST_SUITE_P(Texts, RefusedRolePasswordTest,
                         ::testing::Values(RefusedRoleCase{"minusculas123"},
                                           RefusedRoleCase{"SENHA COM ESPACO"},
                                           RefusedRoleCase{"SENHA;DROP"},
                                           RefusedRoleCase{"SENHA'X"}));

TEST_F(SessionTest, AMissingRolePasswordSettingFails) {
    // Deleting the settings file leaves no role password, so DBSyncXE must fail with a message
    // that it is not configured.
    install.RemoveInstallationSettings();
    const std::string message = failureOf([&] { module.DBSyncXE(install.Settings().c_str()); });
    EXPECT_NE(message.find("não está configurada"), std::string::npos) << message;
    module.LibExit();
}

}  // namespace

namespace {

TEST(SessionServer, APostgresAddressSelectsThePostgresDriverAndAFileTheSessionsOwn) {
    korva::module::TGlobal_Library session("KORVA_EMBEDDED");
    struct Case {
        const char* server;
        const char* driver;
    };
    const Case cases[] = {
        {"postgresql://127.0.0.1:5432/erp", "KORVA_POSTGRES"},
        {"demo/korva-demo.db", "KORVA_EMBEDDED"},
        {"POSTGRES://servidor/erp", "KORVA_POSTGRES"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server);
        session.UseServer(c.server);
        EXPECT_EQ(session.DBXConnection.DriverName(), c.driver);
        EXPECT_EQ(session.SQLconectionThreads.DriverName(), c.driver);
        EXPECT_EQ(session.DBXConnection.Database(), c.server);
    }
}

}  // namespace
