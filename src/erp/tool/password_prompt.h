#pragma once

#include <optional>
#include <string>

namespace korva::erp::tool {

// The user's password: KORVA_PASSWORD, else asked on the terminal without echo when standard
// input is one. Never taken from the command line, where other users could see it.
std::optional<std::string> userPassword(const std::string& user);

}  // namespace korva::erp::tool
