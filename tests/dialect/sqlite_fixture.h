#pragma once

// An in-memory SQLite prepared as the engine prepares its connections: Oracle built-ins,
// double-quoted strings off, and stand-ins for the session functions and a few ERP
// routines, over small tables named like the ERP's.

#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

namespace korva::db::dialect::testing {

using Binds = std::map<std::string, std::string>;  // name (without colon) → text value

class SqliteFixture {
  public:
    SqliteFixture();
    ~SqliteFixture();
    SqliteFixture(const SqliteFixture&) = delete;
    SqliteFixture& operator=(const SqliteFixture&) = delete;

    void exec(const std::string& sqliteSql);
    // Translates the Oracle text, runs it and renders the rows as "a|b;c|d", null as "<null>".
    std::string query(const std::string& oracleSql, const Binds& binds = {});
    // Column names of the translated query's result.
    std::vector<std::string> columns(const std::string& oracleSql);

  private:
    sqlite3* db_ = nullptr;
    long long sequence_ = 0;
};

}  // namespace korva::db::dialect::testing
