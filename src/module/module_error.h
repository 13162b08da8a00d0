#pragma once

#include <stdexcept>

namespace korva::module {

// A failure of the module shell itself (misuse of the lifecycle, a refused setting or
// name). Messages are Portuguese, ready for the user, and never carry a password.
class ModuleError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace korva::module
