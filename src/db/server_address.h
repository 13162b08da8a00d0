#pragma once

// What a settings text's SERVER NAME names: a PostgreSQL server (postgresql://… or
// postgres://…), or else the embedded database's file. Known even where the PostgreSQL
// driver is not built, so that such an address is refused by name instead of as a file.

#include <cctype>
#include <string_view>

namespace korva::db {

inline bool isPostgresAddress(std::string_view serverName) {
    for (std::string_view scheme :
         {std::string_view("postgresql://"), std::string_view("postgres://")}) {
        if (serverName.size() < scheme.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < scheme.size() && same; ++i) {
            same = scheme[i] == std::tolower(static_cast<unsigned char>(serverName[i]));
        }
        if (same) return true;
    }
    return false;
}

}  // namespace korva::db
