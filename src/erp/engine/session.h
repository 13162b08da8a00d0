#pragma once

// What the server knows about one connection's session.

#include <cstdint>
#include <map>
#include <string>

#include "db/value.h"

namespace korva::erp {

struct Session {
    std::string user;   // upper case, as the server stores user names
    db::Value company;  // set by KORVA.PKG_KORVA.SET_EMPRESA; null until then
    bool roleEnabled = false;
    bool nlsSet = false;
    // Last NEXTVAL of each sequence in this session, for CURRVAL.
    std::map<std::string, std::int64_t> currentValues;

    // > 0 while the server runs its own statements: only then are its security tables open.
    int internalDepth = 0;
    // Why the authorizer refused the statement being prepared (an ORA- text), or empty.
    std::string refusal;
    // Transactions ended by COMMIT: the driver's commit, a COMMIT statement, a block's step.
    std::uint64_t commits = 0;
};

}  // namespace korva::erp
