#pragma once

// A fresh in-memory SQLite database with the ERP schema (and optionally the demo data),
// with stand-ins for the session functions the engine registers.

#include <sqlite3.h>

#include <string>
#include <vector>

namespace korva::erp::schema::test {

class SchemaDb {
  public:
    explicit SchemaDb(bool withDemoData = true);
    ~SchemaDb();
    SchemaDb(const SchemaDb&) = delete;
    SchemaDb& operator=(const SchemaDb&) = delete;

    // Runs one statement; throws std::runtime_error with SQLite's message on failure.
    void exec(const std::string& sql);
    // Rows of a query, each value as text ("<null>" for null).
    std::vector<std::vector<std::string>> query(const std::string& sql);
    std::string scalar(const std::string& sql);

    sqlite3* handle() const { return db_; }
    // The user ora_user() answers.
    void setUser(std::string user) { user_ = std::move(user); }

  private:
    static void oraUser(sqlite3_context* ctx, int, sqlite3_value**);
    static void oraSysdate(sqlite3_context* ctx, int, sqlite3_value**);

    sqlite3* db_ = nullptr;
    std::string user_ = "ADMIN";
};

}  // namespace korva::erp::schema::test
