#pragma once

#include <string_view>

namespace korva::db::dialect {

// True when the word is one of erpSchemas(), in any case.
bool isErpSchema(std::string_view word);

}  // namespace korva::db::dialect
