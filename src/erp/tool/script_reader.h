#pragma once

// Splits the text read by korva-sql into statements: a statement ends with ";" at the end of
// a line (the ";" is not part of it); a PL/SQL block (BEGIN or DECLARE ...) ends with a line
// holding only "/", since its own lines end with ";".

#include <istream>
#include <optional>
#include <string>

namespace korva::erp::tool {

class ScriptReader {
  public:
    explicit ScriptReader(std::istream& in) : in_(in) {}
    // The next statement, or nullopt at the end of the input.
    std::optional<std::string> next();
    // The input line (1-based) on which the statement that next() returned begins.
    int StatementLine() const { return statementLine_; }

  private:
    std::istream& in_;
    int line_ = 0;
    int statementLine_ = 0;
};

}  // namespace korva::erp::tool
