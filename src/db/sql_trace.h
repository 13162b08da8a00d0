#pragma once

// The SQL trace: when the environment variable KORVA_SQL_TRACE names a file, every statement
// sent is appended to it, as sent and as the driver translated it, with its bind values.
// Secrets never reach the file: the text after "IDENTIFIED BY" and the value of any bind
// whose parameter or column name contains SENHA or PASSWORD are written as ***.
// The variable is read once; when it is unset the trace costs one branch per statement.

#include <string>
#include <string_view>
#include <vector>

#include "db/value.h"

namespace korva::db {

struct TraceBind {
    std::string name;    // the bind variable
    std::string column;  // the column it writes or compares, when generated; may be empty
    db::Value value;
};

class SqlTrace {
  public:
    static bool enabled();
    static void write(std::string_view sql, std::string_view translated,
                      const std::vector<TraceBind>& binds);
    static void writeError(std::string_view message);
    // Redirects the trace (tests, tools); an empty path turns it off.
    static void setFile(const std::string& path);

    // Exposed for tests.
    static std::string maskSql(std::string_view sql);
    static bool isSecretName(std::string_view name);
    static std::string formatBind(const TraceBind& bind);
};

}  // namespace korva::db
