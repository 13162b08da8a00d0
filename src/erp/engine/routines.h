#pragma once

// The ERP's stored routines the server offers: functions callable from SQL (registered as
// SQLite functions under their sqlite names) and procedures run by PL/SQL call steps.

#include <functional>
#include <string_view>
#include <vector>

#include "db/value.h"

namespace korva::erp {

class ServerConnection;

using Arguments = std::vector<db::Value>;
using RoutineBody = std::function<db::Value(ServerConnection&, const Arguments&)>;

struct Routine {
    enum class Kind { Function, Procedure };
    const char* name;  // qualified, upper case: "KORVA.PKG_KORVA.GET_EMPRESA"
    Kind kind;
    int minArguments;
    int maxArguments;
    RoutineBody body;
};

// Every routine of the server.
const std::vector<Routine>& routines();
const Routine* findRoutine(std::string_view qualifiedName);

// Registers the functions of routines() (named by db::dialect::sqliteRoutineName) and the session
// functions (ora_user, ora_nextval, ora_currval, korva_empresas_permitidas) on the connection.
void registerSessionFunctions(ServerConnection& connection);

// The routine groups; each source keeps its own declarative list.
const std::vector<Routine>& sessionRoutines();
const std::vector<Routine>& formattingRoutines();
const std::vector<Routine>& jobRoutines();
const std::vector<Routine>& creditRoutines();
const std::vector<Routine>& accountingRoutines();
const std::vector<Routine>& recordingRoutines();  // from recordedRoutines()

// The routines whose real work belongs to the ERP's other modules (the bodies of the scheduled
// jobs): a call only writes itself into the routine log. Both servers build them from this list.
struct RecordedRoutine {
    const char* name;  // qualified, upper case
    // The arguments' PostgreSQL types, in order (the embedded server takes them as they come).
    std::vector<const char*> parameterTypes;
};
const std::vector<RecordedRoutine>& recordedRoutines();

// Writes a call into the server's routine log (routines whose real work lies outside the
// module record what they were asked to do).
void logRoutineCall(ServerConnection& connection, std::string_view routine,
                    const Arguments& arguments);

}  // namespace korva::erp
