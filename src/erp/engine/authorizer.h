#pragma once

#include <sqlite3.h>

#include "erp/engine/session.h"

namespace korva::erp {

// Installs the check that every statement of the session passes when it is prepared:
// security tables are out of reach, ERP objects need the role, the server's catalogue is
// read-only, and a session may not define objects, attach files or change the engine's
// settings. The reason of a refusal is left in Session::refusal.
void installAuthorizer(sqlite3* db, Session& session);

}  // namespace korva::erp
