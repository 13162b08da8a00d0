#pragma once

// Passwords of the stand-in server's users and role: kept only as libsodium Argon2id hashes.

#include <string>
#include <string_view>

namespace korva::erp {

std::string hashPassword(std::string_view password);
bool verifyPassword(const std::string& hash, std::string_view password);

// A random text of `length` characters drawn uniformly from `alphabet`.
std::string randomText(std::size_t length, std::string_view alphabet);

// The ERP's role passwords: 29 upper-case letters and digits.
std::string randomRolePassword();
// Demo users' passwords: letters and digits, long enough to resist guessing.
std::string randomUserPassword();

}  // namespace korva::erp
