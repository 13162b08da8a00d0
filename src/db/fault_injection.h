#pragma once

// A driver that hands everything to another registered driver and can be told to fail the
// N-th statement it runs, or the N-th transaction start or commit, to prove that a sequence of
// statements (a save) leaves the database as it was whichever of them fails.

#include <memory>
#include <string>

#include "db/driver.h"

namespace korva::db {

class FaultInjectingDriver : public Driver {
  public:
    // `name`: this driver's name; `innerName`: the registered driver that does the work.
    FaultInjectingDriver(std::string name, std::string innerName);

    std::string name() const override { return name_; }
    std::unique_ptr<DriverConnection> connect(const ConnectParams& params) override;

    // Statements run (first step after prepare or reset) since the last ResetCount.
    int StatementsRun() const;
    void ResetCount();
    // The n-th statement counted from the last ResetCount fails with a DatabaseError before
    // it reaches the database; 0 fails none.
    void FailStatement(int n);
    // The n-th BEGIN (or COMMIT) counted from the last ResetCount fails the same way, before it
    // reaches the database; 0 fails none.
    void FailBegin(int n);
    void FailCommit(int n);
    int BeginsRun() const;
    int CommitsRun() const;
    // Every statement whose text begins with `prefix` (ASCII case ignored, leading blanks
    // skipped) fails the same way, whatever the count; empty fails none.
    void FailStatementsStartingWith(std::string prefix);

    struct State;

  private:
    std::string name_;
    std::string innerName_;
    std::shared_ptr<State> state_;
};

// The message of the injected failure.
inline constexpr const char* kFalhaInjetada = "ORA-03113: falha injetada no teste";

}  // namespace korva::db
