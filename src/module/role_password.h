#pragma once

#include <string>
#include <string_view>

namespace korva::module {

// The ERP role's password from the installation setting, checked before it is written into
// the SET ROLE text: the ERP's role passwords are upper-case letters and digits only, so
// anything else (a quote, a blank, a semicolon) is refused rather than sent. A missing
// setting fails too. Error messages never contain the password.
std::string rolePasswordForSetRole();

// The text with every occurrence of secret replaced by "***" (nothing when secret is empty):
// the last guard before a message leaves the module.
std::string withoutSecret(std::string_view text, std::string_view secret);

// Overwrites a string that held a secret before it is released.
void wipe(std::string& secret) noexcept;

}  // namespace korva::module
