#pragma once

// The ERP's sequences, kept in a security table of the file so that only NEXTVAL moves them.

#include <cstdint>
#include <string_view>

namespace korva::erp {

class ServerConnection;

// NEXTVAL of "KORVA_VEN.SQ_X" (any case, blanks around ignored). An unknown sequence, or any
// sequence before the role is enabled, fails with ORA-02289.
std::int64_t nextSequenceValue(ServerConnection& connection, std::string_view name);

// CURRVAL: the value the session's last NEXTVAL of that sequence gave; ORA-08002 before any.
std::int64_t currentSequenceValue(ServerConnection& connection, std::string_view name);

// Creates a sequence whose first NEXTVAL is `firstValue`.
void createSequence(ServerConnection& connection, std::string_view name, std::int64_t firstValue,
                    std::int64_t increment = 1);

}  // namespace korva::erp
