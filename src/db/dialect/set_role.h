#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korva::db::dialect {

struct SetRole {
    std::string role;  // upper case unless written in quotes
    std::string password;
};

// Reads "SET ROLE name [IDENTIFIED BY password]" without the tokenizer, so that a password
// with any characters in it is taken as written. nullopt when the text is not SET ROLE;
// throws DatabaseError, never quoting the text, when it is SET ROLE but malformed.
std::optional<SetRole> parseSetRole(std::string_view sql);

}  // namespace korva::db::dialect
