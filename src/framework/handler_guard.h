#pragma once

// Event handlers run through RunHandler: no exception may cross Qt's event loop. A silent
// abort ends the handler chain quietly (its rule already told the user why); any other
// error is shown once, with its own text.

#include <functional>

namespace korva::framework {

// Returns true when the handler ran to its end.
bool RunHandler(const std::function<void()>& handler);

}  // namespace korva::framework
