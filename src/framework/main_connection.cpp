/*
 * Keeps one process-wide pointer to the main connection. SetMainConnection stores it,
 * MainConnectionOrNull returns it as it is, and MainConnection turns an unset pointer into a
 * DataSetError.
 */
#include "framework/main_connection.h"

#include "db/db_errors.h"

namespace korva::framework {

namespace {
db::Connection* mainConnection = nullptr;
}

void SetMainConnection(db::Connection* connection) {
    mainConnection = connection;
}

db::Connection* MainConnectionOrNull() {
    return mainConnection;
}

db::Connection& MainConnection() {
    if (!mainConnection) throw db::DataSetError("Conexão principal não definida");
    return *mainConnection;
}

}  // namespace korva::framework
