#pragma once

// Case folding of SQL names: ASCII letters only, whatever the process's locale (accented
// letters never occur in the ERP's names, and a locale-dependent toupper would touch UTF-8
// bytes).

#include <string>
#include <string_view>

namespace korva::db {

inline std::string upperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

}  // namespace korva::db
