#pragma once

// The stand-in server answers with the texts of a Portuguese-language Oracle server, so
// messages read the same whichever database the module runs against.

#include <string>
#include <string_view>

namespace korva::erp {

enum class OraError {
    InvalidLogon,            // ORA-01017
    RoleNotGranted,          // ORA-01924
    RolePasswordInvalid,     // ORA-01979
    TableNotFound,           // ORA-00942
    InsufficientPrivileges,  // ORA-01031
    SequenceNotFound,        // ORA-02289
    CurrvalUndefined,        // ORA-08002
    UniqueViolated,          // ORA-00001
    JobNotFound,             // ORA-23421
    NullNotAllowed,          // ORA-01400
    IdentifierUndeclared,    // PLS-00201
    WrongArguments,          // PLS-00306
};

// "ORA-nnnnn: text" with the detail put where the server puts its object name or number.
std::string oraMessage(OraError error, std::string_view detail = {});

[[noreturn]] void throwOra(OraError error, std::string_view detail = {});

}  // namespace korva::erp
