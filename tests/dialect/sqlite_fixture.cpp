/*
 * Builds an in-memory SQLite connection and runs translated Oracle queries on it. The constructor
 * turns off double-quoted strings, registers the Oracle functions and a few scalar functions that
 * answer for the session and ERP routines, then loads a small schema. query and columns translate
 * the Oracle text and prepare it through a helper whose statement is finalized on every exit.
 * query then renders the rows, and columns reads the column names. The sequence counter is a field
 * handed to SQLite as user data, so each fixture numbers its sequence from 1.
 */
#include "sqlite_fixture.h"

#include <stdexcept>

#include "db/dialect/oracle_functions.h"
#include "db/dialect/translation.h"
#include "db/driver.h"

namespace korva::db::dialect::testing {

namespace {

// The user is a fixed literal, so SQLITE_STATIC lets SQLite use it without copying.
void sessionUser(sqlite3_context* ctx, int, sqlite3_value**) {
    sqlite3_result_text(ctx, "KORVA_USER", -1, SQLITE_STATIC);
}

// Only the one qualified, upper-case name is a known sequence; any other name raises an SQL error.
// The counter is the fixture's sequence_, passed as user data, and it is pre-incremented so the
// first value is 1.
void nextval(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const std::string name = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    if (name != "KORVA_VEN.SQ_TESTE") return sqlite3_result_error(ctx, "sequência inexistente", -1);
    auto* counter = static_cast<long long*>(sqlite3_user_data(ctx));
    sqlite3_result_int64(ctx, ++*counter);
}

// The user may see every company but 3.
void permissaoEmpresa(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_result_int(ctx, sqlite3_value_int(argv[0]) == 3 ? 0 : 1);
}

// Returns NULL for every call, so NVL(..., 0) around it yields 0.
void nullRoutine(sqlite3_context* ctx, int, sqlite3_value**) {
    sqlite3_result_null(ctx);
}

// Each quoted dotted name is a single table in the main database. Company 3 has no PARAMETROS row,
// auto text 3 has no process, and PARAMETROS.DATA holds ISO text.
const char* kSchema = R"(
CREATE TABLE DUAL (DUMMY TEXT);
INSERT INTO DUAL VALUES ('X');
CREATE TABLE "KORVA_FIS.EMPRESA" (CODIGO_EMPRESA INTEGER, RAZAO_SOCIAL TEXT);
INSERT INTO "KORVA_FIS.EMPRESA" VALUES (1, 'Beta'), (2, 'Alfa'), (3, 'Gama');
CREATE TABLE "KORVA.PROCESSO_NOTIFICACAO" (ID_PROCESSO_NOTIFICACAO INTEGER, DESCRICAO TEXT);
INSERT INTO "KORVA.PROCESSO_NOTIFICACAO" VALUES (7, 'Logística'), (5, 'Comercial');
CREATE TABLE "KORVA.AUTO_TEXTO" (ID_AUTO_TEXTO INTEGER, NOME TEXT, ID_PROCESSO_NOTIFICACAO INTEGER);
INSERT INTO "KORVA.AUTO_TEXTO" VALUES (1, 'um', 7), (2, 'dois', 5), (3, 'três', NULL);
CREATE TABLE "KORVA_VEN.PARAMETROS" (CODIGO_EMPRESA INTEGER, ID_AUTO_TEXTO INTEGER, DATA TEXT);
INSERT INTO "KORVA_VEN.PARAMETROS" VALUES (1, 1, '2024-03-01 10:30:00'), (2, 3, NULL);
CREATE TABLE "KORVA_VEN.TABELA_PRECO" (CODIGO_EMPRESA INTEGER, NUMERO_TABELA INTEGER, DESCRICAO TEXT);
INSERT INTO "KORVA_VEN.TABELA_PRECO" VALUES (1, 10, 'Varejo'), (2, 10, 'Atacado'), (1, 20, 'Especial');
)";

}  // namespace

SqliteFixture::SqliteFixture() {
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK) throw std::runtime_error("sqlite3_open");
    // As the engine does: a double-quoted name never falls back to being a string.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    registerOracleFunctions(db_);
    sqlite3_create_function_v2(db_, "ora_user", 0, SQLITE_UTF8, nullptr, sessionUser, nullptr,
                               nullptr, nullptr);
    // sequence_ lives in this object and copying is deleted, so the pointer stays valid for the
    // connection's lifetime.
    sqlite3_create_function_v2(db_, "ora_nextval", 1, SQLITE_UTF8, &sequence_, nextval, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(db_, "KORVA__PERMISSAO_EMPRESA", 1, SQLITE_UTF8, nullptr,
                               permissaoEmpresa, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db_, "KORVA__PKG_KORVA__GET_NO_INSERT", 0, SQLITE_UTF8, nullptr,
                               nullRoutine, nullptr, nullptr, nullptr);
    exec(kSchema);
}

SqliteFixture::~SqliteFixture() {
    sqlite3_close(db_);
}

// Runs one or more statements. SQLite's error text is freed first, and the DatabaseError is thrown
// with a copy of it.
void SqliteFixture::exec(const std::string& sqliteSql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sqliteSql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "?";
        sqlite3_free(error);
        throw DatabaseError(message);
    }
}

namespace {

// Finalizes on every exit, including the throws in query; SQLite treats finalizing a null
// statement as a no-op.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// The error carries the translated SQL, which is the text SQLite actually saw.
void prepare(sqlite3* db, const std::string& sql, Statement& s) {
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s.stmt, nullptr) != SQLITE_OK)
        throw DatabaseError(sqlite3_errmsg(db) + std::string(" in: ") + sql);
}

}  // namespace

// Each bind name gets a colon before the lookup, and a name the statement lacks throws. Values are
// copied through SQLITE_TRANSIENT, so the map's strings need not outlive the bind.
std::string SqliteFixture::query(const std::string& oracleSql, const Binds& binds) {
    const auto t = translate(oracleSql);
    Statement s;
    prepare(db_, t->sql, s);
    for (const auto& [name, value] : binds) {
        const int index = sqlite3_bind_parameter_index(s.stmt, (":" + name).c_str());
        if (index == 0) throw DatabaseError("parâmetro desconhecido " + name);
        sqlite3_bind_text(s.stmt, index, value.c_str(), -1, SQLITE_TRANSIENT);
    }
    std::string out;
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        if (!out.empty()) out += ";";
        for (int c = 0; c < sqlite3_column_count(s.stmt); ++c) {
            if (c) out += "|";
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, c));
            // SQLite writes each value as its own text, so a real comes back as "12.7"; a SQL NULL
            // comes back as "<null>".
            out += text ? text : "<null>";
        }
    }
    // Any step result other than a row or done, such as an error raised by a function, ends the
    // query with SQLite's message.
    if (rc != SQLITE_DONE) throw DatabaseError(sqlite3_errmsg(db_));
    return out;
}

// Prepares only; the names come from the prepared statement without running it.
std::vector<std::string> SqliteFixture::columns(const std::string& oracleSql) {
    Statement s;
    prepare(db_, translate(oracleSql)->sql, s);
    std::vector<std::string> names;
    for (int c = 0; c < sqlite3_column_count(s.stmt); ++c)
        names.emplace_back(sqlite3_column_name(s.stmt, c));
    return names;
}

}  // namespace korva::db::dialect::testing
