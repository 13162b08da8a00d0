/*
 * Creates a new demo database file and the files that go with it. It reads or generates the
 * installation's role password, creates the file exclusively, and generates one password per user.
 * It then fills the file in a single transaction and writes the user list and a settings file
 * beside it. If filling throws, the file is removed and the error rethrown. addUser and
 * setRolePassword write the security tables under an InternalScope of the owner's session.
 */
#include "erp/engine/demo_database.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "db/installation_settings.h"
#include "erp/engine/catalog.h"
#include "erp/engine/passwords.h"
#include "erp/engine/sequences.h"
#include "erp/engine/server_connection.h"

#ifdef KORVA_WITH_ERP_SCHEMA
#include "erp/schema/schema.h"
#endif

namespace korva::erp {
namespace {

// Creates the empty file for SQLite to fill, failing when it exists: checking first and
// creating later would let two creations race for the same file.
void createEmptyFile(const std::string& path) {
    // O_EXCL makes the call fail when the path exists, and 0600 leaves the file readable by its
    // owner only. The descriptor is closed at once, because SQLite opens the file itself later.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        // An existing file gets a message asking for another name; any other failure reports
        // errno's text.
        if (errno == EEXIST) {
            throw std::runtime_error(
                "O arquivo " + path +
                " já existe; escolha outro nome para o banco de demonstração.");
        }
        throw std::runtime_error("Não foi possível criar o arquivo " + path + ": " +
                                 std::strerror(errno));
    }
    ::close(fd);
}

// The stored role password is reused, so every demo database of the installation shares it. Only
// the first creation generates and stores one.
std::string rolePasswordForInstallation() {
    if (auto existing = db::readRolePassword()) return *existing;
    std::string generated = randomRolePassword();
    db::writeRolePassword(generated);
    return generated;
}

// Tables come first, then sequences, then demo rows. Without the schema compiled in it throws, and
// createDemoDatabase then removes the file.
void loadErpSchema(ServerConnection& owner) {
#ifdef KORVA_WITH_ERP_SCHEMA
    for (const auto& statement : schema::schemaStatements()) owner.internalExecute(statement);
    for (const auto& sequence : schema::sequences()) {
        createSequence(owner, sequence.name, sequence.start);
    }
    for (const auto& statement : schema::demoDataStatements()) owner.internalExecute(statement);
#else
    (void)owner;
    throw std::runtime_error("o esquema do ERP não faz parte desta compilação");
#endif
}

// passwords is indexed in step with options.users and needs one entry per user.
void fill(ServerConnection& owner, const DemoOptions& options, const std::string& rolePassword,
          const std::vector<std::string>& passwords) {
    InternalScope scope(owner.session());
    // Write-ahead log: sessions keep reading while another one writes (the host and korva-sql
    // on the same file).
    owner.internalExecute("PRAGMA journal_mode = WAL");
    // Demo rows are inserted table by table; references are checked by the sessions later.
    owner.internalExecute("PRAGMA foreign_keys = OFF");
    owner.internalExecute("BEGIN");
    for (const char* statement : catalog::bootstrapStatements()) owner.internalExecute(statement);
    if (options.erpSchema) loadErpSchema(owner);
    // Only the hash is stored. ON CONFLICT turns a second call for the same role into an update.
    setRolePassword(owner, std::string(catalog::kErpRole), rolePassword);
    for (size_t i = 0; i < options.users.size(); ++i)
        addUser(owner, options.users[i], passwords[i]);
    owner.internalExecute("COMMIT");
    owner.internalExecute("PRAGMA foreign_keys = ON");
}

}  // namespace

// Each entry is the name, the noInsert, noUpdate and noDelete flags, then the permitted companies.
// CONSULTA has all three flags set; SEMEMPRESA is permitted no company.
const std::vector<DemoUser>& demoUsers() {
    static const std::vector<DemoUser> users = {
        {"ADMIN", false, false, false, {1, 2, 3, 4, 5}},
        {"VENDAS", false, false, true, {1, 2}},
        {"CONSULTA", true, true, true, {1}},
        {"FATURAMENTO", false, false, false, {2, 3}},
        {"SEMEMPRESA", false, false, false, {}},
    };
    return users;
}

void addUser(ServerConnection& owner, const DemoUser& user, const std::string& password) {
    InternalScope scope(owner.session());
    // USER_ID is one above the current largest, so the first user in an empty table gets 101.
    owner.internalExecute(
        "INSERT INTO main.\"SYS$USUARIO\" (USERNAME, USER_ID, CREATED) VALUES "
        "(?1, (SELECT COALESCE(MAX(USER_ID), 100) + 1 FROM main.\"SYS$USUARIO\"), ?2)",
        {db::Value(user.name), db::Value(db::DateTime::now())});
    owner.internalExecute(
        "INSERT INTO main.\"SEC$USUARIO\" (USERNAME, SENHA_HASH, NO_INSERT, NO_UPDATE, NO_DELETE) "
        "VALUES (?1, ?2, ?3, ?4, ?5)",
        {db::Value(user.name), db::Value(hashPassword(password)), db::Value(int(user.noInsert)),
         db::Value(int(user.noUpdate)), db::Value(int(user.noDelete))});
    for (int company : user.companies) {
        owner.internalExecute(
            "INSERT INTO main.\"SEC$EMPRESA_USUARIO\" (USERNAME, CODIGO_EMPRESA) VALUES (?1, ?2)",
            {db::Value(user.name), db::Value(company)});
    }
}

void setRolePassword(ServerConnection& owner, const std::string& role,
                     const std::string& password) {
    InternalScope scope(owner.session());
    owner.internalExecute(
        "INSERT INTO main.\"SEC$PAPEL\" (ROLE, SENHA_HASH) VALUES (?1, ?2) "
        "ON CONFLICT (ROLE) DO UPDATE SET SENHA_HASH = excluded.SENHA_HASH",
        {db::Value(role), db::Value(hashPassword(password))});
}

DemoDatabase createDemoDatabase(const std::string& path, const DemoOptions& options) {
    DemoDatabase result;
    // The absolute, normalized path is what the settings file names as SERVER NAME, so it resolves
    // from any working directory.
    result.path = std::filesystem::absolute(path).lexically_normal().string();
    result.usersFile = result.path + ".users";
    result.settingsFile = result.path + ".settings";

    // Read the setting before touching the file system, so a refused setting leaves nothing.
    const std::string rolePassword = rolePasswordForInstallation();
    createEmptyFile(result.path);
    std::vector<std::string> passwords;
    // Passwords are generated before filling, so the same plain texts that were hashed can be
    // written out after the commit.
    for (size_t i = 0; i < options.users.size(); ++i) passwords.push_back(randomUserPassword());
    try {
        auto owner = ServerConnection::openForMaintenance(result.path, false);
        fill(*owner, options, rolePassword, passwords);
    } catch (...) {
        std::filesystem::remove(result.path);
        throw;
    }

    std::string users;
    std::string adminPassword;
    // Writes one NAME=password line per user. adminPassword stays empty when no user is named
    // ADMIN.
    for (size_t i = 0; i < options.users.size(); ++i) {
        users += options.users[i].name + "=" + passwords[i] + "\n";
        if (options.users[i].name == "ADMIN") adminPassword = passwords[i];
    }
    db::writeOwnerOnlyFile(result.usersFile, users);
    // Points a client at this database as ADMIN, with company 1 as the default.
    db::writeOwnerOnlyFile(result.settingsFile, "SERVER NAME=" + result.path +
                                                    "\nUSER NAME=ADMIN\nPASSWORD=" + adminPassword +
                                                    "\nDEFAULT COMPANY=1\n");
    return result;
}

}  // namespace korva::erp
