/*
 * Builds a private in-memory SQLite database for schema tests. The constructor first registers
 * three SQL functions, ora_user, ora_sysdate and ora_regra_coluna, and then runs each schema
 * statement and, when asked, each demo-data statement through exec. exec and query throw
 * std::runtime_error on failure, and scalar uses query to return the first column of the first
 * row. ora_user reads user_ through the object pointer that is registered as user data, so a later
 * setUser call changes what subsequent SQL sees.
 */
#include "schema_db.h"

#include <stdexcept>

#include "erp/schema/schema.h"

namespace korva::erp::schema::test {

SchemaDb::SchemaDb(bool withDemoData) {
    // Each ":memory:" open creates its own database, so two SchemaDb objects never share tables.
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK) throw std::runtime_error("sqlite open");
    // Passing this as user data lets the static oraUser reach user_. The object must outlive the
    // connection, and the destructor's close ensures that.
    sqlite3_create_function(db_, "ora_user", 0, SQLITE_UTF8, this, &SchemaDb::oraUser, nullptr,
                            nullptr);
    sqlite3_create_function(db_, "ora_sysdate", 0, SQLITE_UTF8, nullptr, &SchemaDb::oraSysdate,
                            nullptr, nullptr);
    // The column rules' failure, as the engine registers it (its text is the engine's).
    sqlite3_create_function(
        db_, "ora_regra_coluna", 4, SQLITE_UTF8, nullptr,
        [](sqlite3_context* context, int, sqlite3_value**) {
            // The four arguments are ignored. Every call reports this error, so any statement that
            // invokes the function fails.
            sqlite3_result_error(context, "regra de coluna violada", -1);
        },
        nullptr, nullptr);
    // The functions are registered first, so schema and demo statements that call them find them
    // already defined.
    for (const auto& sql : schemaStatements()) exec(sql);
    if (withDemoData) {
        for (const auto& sql : demoDataStatements()) exec(sql);
    }
}

SchemaDb::~SchemaDb() {
    sqlite3_close(db_);
}

void SchemaDb::exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // SQLite can report a failure without setting error, so a fixed text is used as a
        // fallback.
        std::string message = error ? error : "unknown error";
        // The text is copied into message before sqlite3_free releases SQLite's buffer.
        sqlite3_free(error);
        // Only the first 300 characters of the statement are quoted, which keeps messages for long
        // schema statements readable.
        throw std::runtime_error(message + " in: " + sql.substr(0, 300));
    }
}

std::vector<std::vector<std::string>> SchemaDb::query(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in: " + sql);
    }
    std::vector<std::vector<std::string>> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            const auto* text = sqlite3_column_text(stmt, i);
            // sqlite3_column_text converts numbers to text, so count(*) comes back as a string
            // such as "1".
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "<null>");
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    return rows;
}

std::string SchemaDb::scalar(const std::string& sql) {
    const auto rows = query(sql);
    // An empty result and a first row with no columns are both treated as having no row.
    if (rows.empty() || rows.front().empty()) throw std::runtime_error("no row: " + sql);
    return rows.front().front();
}

void SchemaDb::oraUser(sqlite3_context* ctx, int, sqlite3_value**) {
    const auto* self = static_cast<SchemaDb*>(sqlite3_user_data(ctx));
    // SQLITE_TRANSIENT makes SQLite copy the text, so a later setUser cannot change a value
    // already returned.
    sqlite3_result_text(ctx, self->user_.c_str(), -1, SQLITE_TRANSIENT);
}

void SchemaDb::oraSysdate(sqlite3_context* ctx, int, sqlite3_value**) {
    // The same fixed text is returned on every call. SQLITE_STATIC is valid here because a string
    // literal lives for the whole program.
    sqlite3_result_text(ctx, "2026-12-15 10:30:00", -1, SQLITE_STATIC);
}

}  // namespace korva::erp::schema::test
