#pragma once

// A scripted driver for the data-access tests: records every statement sent with its
// bindings, returns canned rows for texts containing a given fragment, and lets a test fail
// a statement or change what it reports.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/driver.h"

namespace korva::db::testing {

struct FakeResult {
    std::vector<ColumnInfo> columns;
    std::vector<std::vector<Value>> rows;
};

struct Executed {
    std::string sql;
    std::map<std::string, Value> binds;  // upper-case names
    const Value& bind(const std::string& name) const { return binds.at(name); }
};

struct FakeState {
    std::vector<Executed> executed;
    std::vector<std::pair<std::string, FakeResult>> results;  // fragment → rows
    // Called for each statement run; may throw DatabaseError or return rows affected.
    std::function<std::int64_t(const Executed&)> onExecute;
    // Called as a statement reaches each of its rows (0-based); may throw DatabaseError to
    // fail the read there.
    std::function<void(const std::string& sql, int row)> onRow;
    std::int64_t defaultRowsAffected = 1;
    bool inTransaction = false;
    int begins = 0, commits = 0, rollbacks = 0, connects = 0;
    ConnectParams lastConnect;
    std::string translatedPrefix;  // when set, translatedSql() = prefix + text

    void addResult(std::string fragment, FakeResult result) {
        results.emplace_back(std::move(fragment), std::move(result));
    }
    // Statements whose text starts with the given word (INSERT, UPDATE, DELETE, SELECT...).
    std::vector<Executed> startingWith(const std::string& word) const;
};

// Column helper: name and Oracle declared type, mapped as a real driver would.
ColumnInfo column(std::string name, std::string declaredType = {});

class FakeDriver : public Driver {
  public:
    FakeDriver(std::string name, std::shared_ptr<FakeState> state)
        : name_(std::move(name)), state_(std::move(state)) {}
    std::string name() const override { return name_; }
    std::unique_ptr<DriverConnection> connect(const ConnectParams& params) override;

  private:
    std::string name_;
    std::shared_ptr<FakeState> state_;
};

// Registers a fresh fake driver under "FAKE" and returns its state.
std::shared_ptr<FakeState> installFakeDriver();

}  // namespace korva::db::testing
