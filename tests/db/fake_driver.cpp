/*
 * In-memory driver for tests. FakeDriver::connect records each attempt in a shared FakeState and
 * returns a FakeConnection. Each statement it prepares is a FakeStatement that takes its canned
 * rows from the first registered fragment found in its SQL and logs every execution, with its
 * binds, in state->executed. Transactions only set and count flags in FakeState, so tests can
 * change inTransaction to act as the database.
 */
#include "fake_driver.h"

#include <strings.h>

#include <cctype>

#include "db/params.h"

namespace korva::db::testing {
namespace {

// Casts to unsigned char first, because std::toupper on a negative char is undefined.
std::string upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Skips leading spaces, then takes the leading letters in upper case. For example, "  delete from
// t" gives "DELETE", and "(SELECT" gives "".
std::string firstWord(const std::string& sql) {
    std::size_t i = 0;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
    std::size_t j = i;
    while (j < sql.size() && std::isalpha(static_cast<unsigned char>(sql[j]))) ++j;
    return upper(sql.substr(i, j - i));
}

class FakeStatement : public DriverStatement {
  public:
    FakeStatement(std::shared_ptr<FakeState> state, std::string sql)
        : state_(std::move(state)), sql_(std::move(sql)), names_(bindVariableNames(sql_)) {
        // The first fragment found in iteration order wins. With no match, result_ stays null,
        // giving zero columns and no rows.
        for (const auto& [fragment, result] : state_->results) {
            if (sql_.find(fragment) != std::string::npos) {
                result_ = &result;
                break;
            }
        }
    }
    const std::vector<std::string>& parameterNames() const override { return names_; }
    // Matches the name against the SQL's bind names without regard to case and stores it in upper
    // case. An unknown name throws, as the database would.
    void bind(std::string_view name, const Value& value) override {
        for (const auto& n : names_) {
            if (n.size() == name.size() && strncasecmp(n.data(), name.data(), n.size()) == 0) {
                binds_[upper(std::string(name))] = value;
                return;
            }
        }
        throw DatabaseError("ORA-01036: illegal variable name/number " + std::string(name));
    }
    void clearBindings() override { binds_.clear(); }
    // The first step after construction or reset executes: it logs the statement before onExecute
    // runs, so a throwing onExecute still leaves an entry. Anything other than INSERT, UPDATE or
    // DELETE reports 0 affected rows. row_ starts at -1, so two canned rows give true, true,
    // false.
    bool step() override {
        if (!started_) {
            started_ = true;
            Executed e{sql_, binds_};
            state_->executed.push_back(e);
            affected_ = state_->onExecute ? state_->onExecute(e) : state_->defaultRowsAffected;
            const std::string word = firstWord(sql_);
            if (word != "INSERT" && word != "UPDATE" && word != "DELETE") affected_ = 0;
            row_ = -1;
        }
        ++row_;
        const bool hasRow = result_ && row_ < static_cast<int>(result_->rows.size());
        if (hasRow && state_->onRow) state_->onRow(sql_, row_);
        return hasRow;
    }
    // Binds survive a reset, so the next step re-executes with them.
    void reset() override { started_ = false; }
    int columnCount() const override {
        return result_ ? static_cast<int>(result_->columns.size()) : 0;
    }
    const ColumnInfo& column(int index) const override {
        return result_->columns.at(static_cast<std::size_t>(index));
    }
    Value value(int index) const override {
        return result_->rows.at(static_cast<std::size_t>(row_)).at(static_cast<std::size_t>(index));
    }
    std::int64_t rowsAffected() const override { return affected_; }
    // Empty unless the test set translatedPrefix, in which case it is that prefix followed by the
    // SQL.
    std::string translatedSql() const override {
        return state_->translatedPrefix.empty() ? std::string() : state_->translatedPrefix + sql_;
    }

  private:
    std::shared_ptr<FakeState> state_;
    std::string sql_;
    std::vector<std::string> names_;
    std::map<std::string, Value> binds_;
    const FakeResult* result_ = nullptr;
    bool started_ = false;
    int row_ = -1;
    std::int64_t affected_ = 0;
};

class FakeConnection : public DriverConnection {
  public:
    explicit FakeConnection(std::shared_ptr<FakeState> state) : state_(std::move(state)) {}
    std::unique_ptr<DriverStatement> prepare(std::string_view sql) override {
        return std::make_unique<FakeStatement>(state_, std::string(sql));
    }
    void begin() override {
        state_->inTransaction = true;
        ++state_->begins;
    }
    void commit() override {
        state_->inTransaction = false;
        ++state_->commits;
    }
    void rollback() override {
        state_->inTransaction = false;
        ++state_->rollbacks;
    }
    bool inTransaction() const override { return state_->inTransaction; }
    void close() override {}

  private:
    std::shared_ptr<FakeState> state_;
};

}  // namespace

// firstWord returns upper case, so word must be upper case to match.
std::vector<Executed> FakeState::startingWith(const std::string& word) const {
    std::vector<Executed> out;
    for (const auto& e : executed) {
        if (firstWord(e.sql) == word) out.push_back(e);
    }
    return out;
}

// An empty declared type gives Unknown without calling mapDeclaredType. Otherwise mapDeclaredType
// fills precision and scale.
ColumnInfo column(std::string name, std::string declaredType) {
    ColumnInfo c;
    c.name = std::move(name);
    c.declaredType = std::move(declaredType);
    c.type = c.declaredType.empty() ? DataType::Unknown
                                    : mapDeclaredType(c.declaredType, &c.precision, &c.scale);
    return c;
}

// The attempt is counted and its parameters recorded before the password check, so a rejected
// login still updates lastConnect.
std::unique_ptr<DriverConnection> FakeDriver::connect(const ConnectParams& params) {
    ++state_->connects;
    state_->lastConnect = params;
    if (params.password == "wrong") throw DatabaseError("ORA-01017: invalid username/password");
    return std::make_unique<FakeConnection>(state_);
}

// Each call creates a new FakeState and registers it under "FAKE". The caller gets the same state
// the driver writes to.
std::shared_ptr<FakeState> installFakeDriver() {
    auto state = std::make_shared<FakeState>();
    registerDriver(std::make_shared<FakeDriver>("FAKE", state));
    return state;
}

}  // namespace korva::db::testing
