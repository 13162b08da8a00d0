#pragma once

#include <string_view>

namespace korva::module {

// True for a plain, unquoted SQL name, optionally schema-qualified:
// [A-Za-z_][A-Za-z0-9_$#.]*. Names built into a statement's text must pass it.
bool isPlainIdentifier(std::string_view name);

// ModuleError naming what was refused, when name is not a plain identifier.
void requirePlainIdentifier(std::string_view name, std::string_view what);

}  // namespace korva::module
