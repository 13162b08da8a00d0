#pragma once

#include <exception>

namespace korva::db {

// The silent abort: raised by a rule that has already told the user why it refuses, it ends
// the current handler chain without a second message. Raised in a dataset's before-event it
// cancels the operation and leaves the dataset as it was. One type for the whole system;
// nothing derives from it, so a catch of it never swallows a real error.
class SilentAbort final : public std::exception {
  public:
    const char* what() const noexcept override { return "Operação abortada"; }
};

// Raises the silent abort (the rules' usual way to say "stop here").
[[noreturn]] inline void Abort() {
    throw SilentAbort{};
}

}  // namespace korva::db
