#pragma once

#include <functional>

namespace korva::module {

// Runs the work of one export: clears the last error, then records the failure of the work
// (any exception) as the last error. Never throws.
void runExport(const std::function<void()>& work) noexcept;

// Null when the last export succeeded; otherwise its message, valid until the next export.
const char* lastErrorText() noexcept;

}  // namespace korva::module
