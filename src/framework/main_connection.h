#pragma once

// The session's main connection as the framework sees it. The module sets it once its
// session is up; forms and the lookup dialog created before that find it when they run.

namespace korva::db {
class Connection;
}

namespace korva::framework {

void SetMainConnection(db::Connection* connection);
db::Connection* MainConnectionOrNull();
// Fails with a DataSetError when the module has not set it.
db::Connection& MainConnection();

}  // namespace korva::framework
