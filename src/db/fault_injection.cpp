/*
 * Wraps another registered driver's connections and statements to fail chosen operations on
 * purpose. The driver, each connection it opens and each statement those prepare share one State.
 * Counts and failure settings therefore span every connection, and they apply to connections
 * already open. Statements are counted on their first step, BEGIN and COMMIT on the call. A
 * failure is thrown before the inner object is called.
 */
#include "db/fault_injection.h"

#include "db/ascii_case.h"

namespace korva::db {

struct FaultInjectingDriver::State {
    // How many of one kind of operation ran, and which of them fails.
    struct Counter {
        int run = 0;
        int failAt = 0;

        // Counts one; throws when it is the one to fail.
        void count() {
            ++run;
            if (failAt > 0 && run == failAt) throw DatabaseError(kFalhaInjetada);
        }
    };
    Counter statements, begins, commits;
    std::string failPrefix;  // upper case

    // Compares the text's first characters after leading spaces, tabs and line breaks. A text
    // shorter than the prefix yields a shorter substring and never matches.
    bool matches(std::string_view sql) const {
        if (failPrefix.empty()) return false;
        const auto start = sql.find_first_not_of(" \t\r\n");
        if (start == std::string_view::npos) return false;
        return upperAscii(sql.substr(start, failPrefix.size())) == failPrefix;
    }
};

namespace {

class Statement : public DriverStatement {
  public:
    Statement(std::unique_ptr<DriverStatement> inner,
              std::shared_ptr<FaultInjectingDriver::State> state, std::string sql)
        : inner_(std::move(inner)), state_(std::move(state)), sql_(std::move(sql)) {}

    const std::vector<std::string>& parameterNames() const override {
        return inner_->parameterNames();
    }
    void bind(std::string_view name, const Value& value) override { inner_->bind(name, value); }
    void clearBindings() override { inner_->clearBindings(); }
    // Counting and the prefix check happen only on the first step after prepare or reset. A prefix
    // match is also counted, and when either check throws, the inner step never runs.
    bool step() override {
        if (!started_) {
            started_ = true;
            state_->statements.count();
            if (state_->matches(sql_)) throw DatabaseError(kFalhaInjetada);
        }
        return inner_->step();
    }
    void reset() override {
        // Clearing started_ makes the next step count as a new run, so a statement run three times
        // counts three.
        started_ = false;
        inner_->reset();
    }
    int columnCount() const override { return inner_->columnCount(); }
    const ColumnInfo& column(int index) const override { return inner_->column(index); }
    Value value(int index) const override { return inner_->value(index); }
    std::int64_t rowsAffected() const override { return inner_->rowsAffected(); }
    std::string translatedSql() const override { return inner_->translatedSql(); }

  private:
    std::unique_ptr<DriverStatement> inner_;
    std::shared_ptr<FaultInjectingDriver::State> state_;
    std::string sql_;
    bool started_ = false;
};

class Connection : public DriverConnection {
  public:
    Connection(std::unique_ptr<DriverConnection> inner,
               std::shared_ptr<FaultInjectingDriver::State> state)
        : inner_(std::move(inner)), state_(std::move(state)) {}

    std::unique_ptr<DriverStatement> prepare(std::string_view sql) override {
        return std::make_unique<Statement>(inner_->prepare(sql), state_, std::string(sql));
    }
    void begin() override {
        state_->begins.count();
        inner_->begin();
    }
    void commit() override {
        state_->commits.count();
        inner_->commit();
    }
    // Rollback is never counted or failed, so a rollback after an injected failure always reaches
    // the database.
    void rollback() override { inner_->rollback(); }
    bool inTransaction() const override { return inner_->inTransaction(); }
    std::uint64_t commitCount() const override { return inner_->commitCount(); }
    void close() override { inner_->close(); }

  private:
    std::unique_ptr<DriverConnection> inner_;
    std::shared_ptr<FaultInjectingDriver::State> state_;
};

}  // namespace

FaultInjectingDriver::FaultInjectingDriver(std::string name, std::string innerName)
    : name_(std::move(name)), innerName_(std::move(innerName)), state_(std::make_shared<State>()) {}

// The inner driver is looked up on each connect, so it must be registered by then, not when this
// driver is built.
std::unique_ptr<DriverConnection> FaultInjectingDriver::connect(const ConnectParams& params) {
    auto inner = findDriver(innerName_);
    if (!inner) throw DatabaseError("Driver '" + innerName_ + "' não registrado");
    return std::make_unique<Connection>(inner->connect(params), state_);
}

int FaultInjectingDriver::StatementsRun() const {
    return state_->statements.run;
}

int FaultInjectingDriver::BeginsRun() const {
    return state_->begins.run;
}

int FaultInjectingDriver::CommitsRun() const {
    return state_->commits.run;
}

// Only the counts are reset. failAt values and the prefix stay set.
void FaultInjectingDriver::ResetCount() {
    state_->statements.run = state_->begins.run = state_->commits.run = 0;
}

void FaultInjectingDriver::FailStatement(int n) {
    state_->statements.failAt = n;
}

void FaultInjectingDriver::FailBegin(int n) {
    state_->begins.failAt = n;
}

// Counted in Connection::commit only. A COMMIT statement or a block's COMMIT goes through step and
// counts as a statement.
void FaultInjectingDriver::FailCommit(int n) {
    state_->commits.failAt = n;
}

void FaultInjectingDriver::FailStatementsStartingWith(std::string prefix) {
    state_->failPrefix = upperAscii(prefix);
}

}  // namespace korva::db
