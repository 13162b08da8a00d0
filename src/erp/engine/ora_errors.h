#pragma once

// The stand-in server answers with the texts of a Portuguese-language Oracle server, so
// messages read the same whichever database the module runs against.

#include <cstdint>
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
    InvalidIdentifier,       // ORA-00904
    PrecisionExceeded,       // ORA-01438
    ValueTooLarge,           // ORA-12899
    ResourceBusy,            // ORA-00054
    // The finance packages' application errors.
    CustomerNotRegistered,  // ORA-20001
    PeriodReversed,         // ORA-20002
};

// "ORA-nnnnn: text" with the detail put where the server puts its object name or number.
std::string oraMessage(OraError error, std::string_view detail = {});

[[noreturn]] void throwOra(OraError error, std::string_view detail = {});

// The failure of a column rule (12899: text too long, 1438: number too large) for the
// column "SCHEMA.TABLE.COLUMN".
std::string oraColumnRuleMessage(int code, std::string_view column, std::int64_t actual,
                                 std::int64_t maximum);

// The engine's own English text of a failure in Oracle's words where Oracle has them (a
// missing table or column, a duplicate key); any other text unchanged.
std::string oraTextOfEngineError(std::string_view engineText);

}  // namespace korva::erp
