#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/driver.h"
#include "db/sql_trace.h"

namespace korva::db {

// A driver statement with the layer's binding rules and the SQL trace: an empty text is
// bound as null (Oracle has no empty string), and each run is traced with its binds.
class Statement {
  public:
    Statement(DriverConnection& connection, std::string sql);

    const std::string& sql() const { return sql_; }
    const std::vector<std::string>& parameterNames() const { return stmt_->parameterNames(); }
    // column: the column the value belongs to, for the trace's masking of secrets.
    void bind(std::string_view name, const Value& value, std::string_view column = {});
    void clearBindings();

    // First call runs the statement (traced); later calls advance.
    bool step();
    // Runs a statement that returns no rows; returns the rows changed.
    std::int64_t execute();
    void reset();

    DriverStatement& driver() { return *stmt_; }

  private:
    std::string sql_;
    std::unique_ptr<DriverStatement> stmt_;
    std::vector<TraceBind> traceBinds_;
    bool started_ = false;
};

}  // namespace korva::db
