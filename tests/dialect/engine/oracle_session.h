#pragma once

// One session on a demo database of the stand-in server, set up as the module's sessions
// are (role, formats, company), shared by every case of a test program.

#include <map>
#include <memory>
#include <string>

#include "db/driver.h"

namespace korva::dialect_engine {

class OracleSession {
  public:
    static OracleSession& shared();

    // The rows as "a|b;c|d": numbers as the session writes them (TO_CHAR without format),
    // dates in the session's date format, null as <null>. A failure gives its message.
    std::string run(const std::string& sql, const std::map<std::string, db::Value>& binds = {});

  private:
    OracleSession();
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace korva::dialect_engine
