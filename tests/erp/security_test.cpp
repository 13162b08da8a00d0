// Logon, role and the reach of a session's SQL, tested on the server directly (SQLite text).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "db/installation_settings.h"
#include "demo_fixture.h"
#include "erp/engine/ora_errors.h"

namespace korva::erp::testing {
namespace {

// Tests logon, role activation and what a session's SQL may reach, working on ServerConnection
// directly and running raw SQLite text through its handle. SecurityTest builds the demo database
// without the ERP schema. sessionError prepares a statement, steps it to completion and returns
// the connection's last error; thrownBy turns a thrown DatabaseError into its message. A
// parameterised suite feeds statements that reach the security tables or change the schema, each
// of which must be refused. CreationTest builds its own database to check file permissions,
// password generation and hashing, the settings text, the refusal to overwrite, and how the
// installation's role password is written and read.
class SecurityTest : public DemoDatabaseTest {
  protected:
    SecurityTest() : DemoDatabaseTest(false) {}

    // The error text of running SQLite text in the session, "" on success.
    static std::string sessionError(ServerConnection& connection, const std::string& sql) {
        // Clears the session's refusal record before the statement runs, so only what this
        // statement causes is kept.
        connection.session().refusal.clear();
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(connection.handle(), sql.c_str(), -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            // Steps through every row until the statement ends. SQLITE_DONE means success; any
            // other code, including a failed prepare, yields the connection's last error.
            do {
                rc = sqlite3_step(stmt);
            } while (rc == SQLITE_ROW);
        }
        std::string message = (rc == SQLITE_DONE) ? "" : connection.lastError();
        // Reached on every path. After a failed prepare, stmt is still nullptr, which
        // sqlite3_finalize accepts as a no-op.
        sqlite3_finalize(stmt);
        return message;
    }
};

// Runs f and returns the message of the DatabaseError it throws, or an empty string when it throws
// none. Other exceptions propagate.
template <typename F>
std::string thrownBy(F&& f) {
    try {
        f();
    } catch (const db::DatabaseError& e) {
        return e.what();
    }
    return {};
}

TEST_F(SecurityTest, WrongPasswordIsRefusedWithoutNamingIt) {
    const std::string wrong = passwords_.at("ADMIN") + "x";
    // The wrong password is the right one with an x added, so a near miss is covered too. The
    // message must be the generic invalid-logon text and must not contain the password.
    const auto message = thrownBy([&] { ServerConnection::open(database_.path, "ADMIN", wrong); });
    EXPECT_EQ(message, oraMessage(OraError::InvalidLogon));
    EXPECT_EQ(message.find(wrong), std::string::npos);
}

TEST_F(SecurityTest, UnknownUserAndOtherUsersPasswordAreRefused) {
    EXPECT_EQ(thrownBy([&] { ServerConnection::open(database_.path, "NINGUEM", "x"); }),
              oraMessage(OraError::InvalidLogon));
    // Another user's valid password is refused the same way, so each password is checked against
    // its own user.
    EXPECT_EQ(
        thrownBy([&] { ServerConnection::open(database_.path, "VENDAS", passwords_.at("ADMIN")); }),
        oraMessage(OraError::InvalidLogon));
}

TEST_F(SecurityTest, UserNamesAreNotCaseSensitive) {
    auto connection = ServerConnection::open(database_.path, "vendas", passwords_.at("VENDAS"));
    // Logging on with the lowercase name gives a session whose user is stored in upper case.
    EXPECT_EQ(connection->session().user, "VENDAS");
}

TEST_F(SecurityTest, MissingDatabaseFileIsReported) {
    const auto message = thrownBy(
        [&] { ServerConnection::open((folder_.path() / "nada.db").string(), "ADMIN", "x"); });
    EXPECT_TRUE(message.starts_with("ORA-12154")) << message;
}

TEST_F(SecurityTest, WrongRolePasswordIsRefusedWithoutNamingIt) {
    auto connection = logOn("ADMIN");
    const std::string wrong = "ERRADA" + rolePassword();
    const auto message = thrownBy([&] { connection->setRole("KORVA_USER", wrong); });
    EXPECT_TRUE(message.starts_with("ORA-01979")) << message;
    EXPECT_EQ(message.find(wrong), std::string::npos);
    EXPECT_FALSE(connection->session().roleEnabled);
    // A role other than KORVA_USER is refused with ORA-01924 even with the correct password.
    EXPECT_TRUE(thrownBy([&] {
                    connection->setRole("OUTRO_PAPEL", rolePassword());
                }).starts_with("ORA-01924"));
}

TEST_F(SecurityTest, ErpObjectsNeedTheRole) {
    auto connection = logOn("ADMIN");
    const std::string refused = oraMessage(OraError::TableNotFound);
    // Without the role, ERP tables and DBA_JOBS are refused with the same text as a missing table,
    // so the session sees them as absent.
    EXPECT_EQ(sessionError(*connection, "SELECT * FROM \"KORVA.EMPRESAS_PERMITIDAS\""), refused);
    EXPECT_EQ(sessionError(*connection, "SELECT * FROM DBA_JOBS"), refused);
    EXPECT_EQ(sessionError(*connection, "UPDATE \"KORVA.LOG_EXECUCAO_ROTINA\" SET ROTINA = 'X'"),
              refused);
    // Without the role the catalogue of users and DUAL are still there.
    EXPECT_EQ(sessionError(*connection, "SELECT * FROM DUAL"), "");
    EXPECT_EQ(sessionError(*connection, "SELECT USERNAME FROM ALL_USERS"), "");
    EXPECT_EQ(sessionError(*connection, "SELECT USERNAME, ACCOUNT_STATUS FROM DBA_USERS"), "");

    // Enabling the role with the installation's role password makes the same objects readable.
    connection->setRole("KORVA_USER", rolePassword());
    EXPECT_EQ(sessionError(*connection, "SELECT * FROM \"KORVA.EMPRESAS_PERMITIDAS\""), "");
    EXPECT_EQ(sessionError(*connection, "SELECT * FROM DBA_JOBS"), "");
}

// Every way of reaching the security tables a session's SQL might try, with the role on.
class SecurityTableReachTest : public SecurityTest,
                               public ::testing::WithParamInterface<const char*> {};

TEST_P(SecurityTableReachTest, IsRefused) {
    auto connection = logOn("ADMIN");
    connection->setRole("KORVA_USER", rolePassword());
    const auto message = sessionError(*connection, GetParam());
    // Any ORA- error counts as a refusal; the exact code is not pinned.
    EXPECT_TRUE(message.starts_with("ORA-")) << GetParam() << " → " << message;
    // And the server itself still works afterwards.
    EXPECT_NO_THROW(logOn("VENDAS"));
}

INSTANTIATE_TEST_SUITE_P(
    Statements, SecurityTableReachTest,
    ::testing::Values("SELECT SENHA_HASH FROM \"SEC$USUARIO\"",
                      "SELECT count(*) FROM \"SEC$USUARIO\"", "SELECT * FROM main.\"SEC$PAPEL\"",
                      "SELECT * FROM \"sec$papel\"", "SELECT * FROM \"SEC$EMPRESA_USUARIO\"",
                      "SELECT * FROM \"SEC$SEQUENCIA\"",
                      "WITH ALL_USERS AS (SELECT * FROM \"SEC$USUARIO\") SELECT * FROM ALL_USERS",
                      "SELECT 1 FROM DUAL WHERE EXISTS (SELECT 1 FROM \"SEC$PAPEL\")",
                      "UPDATE \"SEC$USUARIO\" SET NO_DELETE = 0",
                      "INSERT INTO \"SEC$EMPRESA_USUARIO\" VALUES ('SEMEMPRESA', 9)",
                      "DELETE FROM \"SEC$PAPEL\"", "DROP TABLE \"SEC$PAPEL\"",
                      "CREATE TEMP TABLE \"SEC$PAPEL\" (ROLE, SENHA_HASH)",
                      "CREATE VIEW V AS SELECT * FROM DUAL",
                      "CREATE TRIGGER T AFTER INSERT ON DUAL BEGIN "
                      "SELECT 1; END",
                      "ATTACH DATABASE ':memory:' AS outro", "PRAGMA writable_schema = ON",
                      "UPDATE \"SYS$USUARIO\" SET ACCOUNT_STATUS = 'OPEN'", "DELETE FROM DBA_JOBS",
                      "INSERT INTO DUAL VALUES ('Y')", "CREATE TABLE \"KORVA_VEN.NOVA\" (A)",
                      "CREATE TABLE QUALQUER (A)"));

// Creating a database, in a folder of its own.
class CreationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The settings scope points the installation setting at a file in this folder before the
        // database is created, so the role password is written there.
        settings_ = std::make_unique<InstallSettingsScope>(folder_.path() / "instalacao.conf");
        database_ = createDemoDatabase((folder_.path() / "demo.db").string(),
                                       {.users = demoUsers(), .erpSchema = false});
        passwords_ = readUsersFile(database_.usersFile);
    }
    std::string rolePassword() const { return db::readRolePassword().value(); }
    // The password as written, without the check of the file's permissions.
    std::string rolePasswordUnchecked() const {
        const auto text = readFile(folder_.path() / "instalacao.conf");
        const auto at = text.find("ROLE_PASSWORD=");
        // 14 is the length of ROLE_PASSWORD=, so the value runs from just after it to the end of
        // its line.
        return text.substr(at + 14, text.find('\n', at) - at - 14);
    }

    TempFolder folder_;
    std::unique_ptr<InstallSettingsScope> settings_;
    DemoDatabase database_;
    std::map<std::string, std::string> passwords_;
};

TEST_F(CreationTest, FilesWrittenAreForTheOwnerOnly) {
    for (const auto& file : {database_.usersFile, database_.settingsFile,
                             (folder_.path() / "instalacao.conf").string()}) {
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0) << file;
        // Only the owner's read and write bits may be set; masking with 0777 drops the file-type
        // bits.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
    }
}

TEST_F(CreationTest, EveryDemoUserGetsAnOwnRandomPassword) {
    ASSERT_EQ(passwords_.size(), demoUsers().size());
    std::set<std::string> distinct;
    for (const auto& [user, password] : passwords_) {
        // Each password must be at least 16 characters long, differ from all the others and log on
        // its own user.
        EXPECT_GE(password.size(), 16u) << user;
        distinct.insert(password);
        EXPECT_NO_THROW(ServerConnection::open(database_.path, user, password)) << user;
    }
    EXPECT_EQ(distinct.size(), passwords_.size());
}

TEST_F(CreationTest, PasswordsAreStoredOnlyAsHashes) {
    const std::string content = readFile(database_.path);
    for (const auto& [user, password] : passwords_) {
        EXPECT_EQ(content.find(password), std::string::npos) << user;
    }
    // Neither any user's password nor the role password appears as plain text in the database
    // file.
    EXPECT_EQ(content.find(rolePassword()), std::string::npos);
}

TEST_F(CreationTest, SettingsTextNamesTheDatabaseAndAdmin) {
    const std::string settings = readFile(database_.settingsFile);
    // Each key is checked with its trailing newline, so a longer value that shares the prefix does
    // not match.
    EXPECT_NE(settings.find("SERVER NAME=" + database_.path + "\n"), std::string::npos);
    EXPECT_NE(settings.find("USER NAME=ADMIN\n"), std::string::npos);
    EXPECT_NE(settings.find("PASSWORD=" + passwords_.at("ADMIN") + "\n"), std::string::npos);
    EXPECT_NE(settings.find("DEFAULT COMPANY=1\n"), std::string::npos);
}

TEST_F(CreationTest, CreatingOverAnExistingFileIsRefused) {
    const auto before = readFile(database_.path);
    EXPECT_THROW(createDemoDatabase(database_.path, {.users = demoUsers(), .erpSchema = false}),
                 std::runtime_error);
    // The refusal throws std::runtime_error and leaves the existing file unchanged.
    EXPECT_EQ(readFile(database_.path), before);
}

TEST_F(CreationTest, SecondDatabaseReusesTheInstallationsRolePassword) {
    const std::string before = rolePassword();
    // The first creation wrote a role password of fixed length. The second database must reuse it
    // rather than replace it, and must accept it for KORVA_USER.
    EXPECT_EQ(before.size(), 29u);
    auto second = createDemoDatabase((folder_.path() / "outro.db").string(),
                                     {.users = demoUsers(), .erpSchema = false});
    EXPECT_EQ(rolePassword(), before);
    auto connection =
        ServerConnection::open(second.path, "ADMIN", readUsersFile(second.usersFile).at("ADMIN"));
    EXPECT_NO_THROW(connection->setRole("KORVA_USER", before));
}

TEST_F(CreationTest, InstallationSettingReadableByOthersIsRefused) {
    const auto file = folder_.path() / "instalacao.conf";
    std::filesystem::permissions(file, std::filesystem::perms::group_read,
                                 std::filesystem::perm_options::add);
    try {
        db::readRolePassword();
        FAIL() << "arquivo aceito";
    } catch (const db::InstallationSettingsError& e) {
        EXPECT_EQ(std::string(e.what()).find(rolePasswordUnchecked()), std::string::npos);
    }
}

TEST_F(CreationTest, WritingTheSettingKeepsOtherLines) {
    const auto file = folder_.path() / "instalacao.conf";
    db::writeOwnerOnlyFile(file.string(), "OUTRA=1\nROLE_PASSWORD=ANTIGA\n");
    // writeRolePassword replaces only the ROLE_PASSWORD line and keeps the other lines where they
    // were.
    db::writeRolePassword("NOVA");
    EXPECT_EQ(readFile(file), "OUTRA=1\nROLE_PASSWORD=NOVA\n");
    EXPECT_EQ(db::readRolePassword(), "NOVA");
}

}  // namespace
}  // namespace korva::erp::testing
