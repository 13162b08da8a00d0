#include "erp/engine/authorizer.h"

#include <cstring>
#include <string>
#include <string_view>

#include "erp/engine/catalog.h"
#include "erp/engine/ora_errors.h"

namespace korva::erp {
namespace {

using catalog::Access;

enum class Use { Read, Write };

// Pragmas that only describe the schema; the dataset layer may look at keys with them.
bool isDescriptivePragma(const char* name) {
    static constexpr const char* kAllowed[] = {"table_info", "table_xinfo", "index_list",
                                               "index_info", "foreign_key_list"};
    if (name == nullptr) return false;
    for (const char* allowed : kAllowed) {
        if (sqlite3_stricmp(name, allowed) == 0) return true;
    }
    return false;
}

int refuse(Session& session, OraError error) {
    session.refusal = oraMessage(error);
    return SQLITE_DENY;
}

int checkObject(Session& session, const char* object, Use use) {
    if (object == nullptr) return SQLITE_OK;
    // SQLite's own schema tables: reading the schema text exposes no secret.
    if (std::strncmp(object, "sqlite_", 7) == 0) {
        return use == Use::Read ? SQLITE_OK : refuse(session, OraError::InsufficientPrivileges);
    }
    switch (catalog::accessOf(object)) {
        case Access::Secret:
            return refuse(session, OraError::TableNotFound);
        case Access::ReadOnly:
            return use == Use::Read ? SQLITE_OK : refuse(session, OraError::InsufficientPrivileges);
        case Access::ReadOnlyErp:
            if (!session.roleEnabled) return refuse(session, OraError::TableNotFound);
            return use == Use::Read ? SQLITE_OK : refuse(session, OraError::InsufficientPrivileges);
        case Access::ErpObject:
            return session.roleEnabled ? SQLITE_OK : refuse(session, OraError::TableNotFound);
        case Access::Open:
            return SQLITE_OK;
    }
    return SQLITE_DENY;
}

int authorize(void* data, int action, const char* arg1, const char* arg2, const char* /*schema*/,
              const char* /*context*/) {
    auto& session = *static_cast<Session*>(data);
    if (session.internalDepth > 0) return SQLITE_OK;
    switch (action) {
        case SQLITE_READ:
            return checkObject(session, arg1, Use::Read);
        case SQLITE_INSERT:
        case SQLITE_UPDATE:
        case SQLITE_DELETE:
            return checkObject(session, arg1, Use::Write);
        // The session's users get no DDL, as the ERP's role grants none: the schema is the
        // ERP's, and the server's own objects must stay as they are.
        case SQLITE_CREATE_TABLE:
        case SQLITE_CREATE_TEMP_TABLE:
        case SQLITE_DROP_TABLE:
        case SQLITE_DROP_TEMP_TABLE:
        case SQLITE_ALTER_TABLE:
        case SQLITE_CREATE_INDEX:
        case SQLITE_CREATE_TEMP_INDEX:
        case SQLITE_DROP_INDEX:
        case SQLITE_DROP_TEMP_INDEX:
        case SQLITE_ANALYZE:
            return refuse(session, OraError::InsufficientPrivileges);
        case SQLITE_PRAGMA:
            // Only read forms (no value given) of the descriptive pragmas.
            return isDescriptivePragma(arg1) ? checkObject(session, arg2, Use::Read)
                                             : refuse(session, OraError::InsufficientPrivileges);
        // Views and triggers would run the session's SQL with the rights of whoever reads
        // them later; attached files would sidestep every rule here.
        case SQLITE_CREATE_VIEW:
        case SQLITE_CREATE_TEMP_VIEW:
        case SQLITE_DROP_VIEW:
        case SQLITE_DROP_TEMP_VIEW:
        case SQLITE_CREATE_TRIGGER:
        case SQLITE_CREATE_TEMP_TRIGGER:
        case SQLITE_DROP_TRIGGER:
        case SQLITE_DROP_TEMP_TRIGGER:
        case SQLITE_CREATE_VTABLE:
        case SQLITE_DROP_VTABLE:
        case SQLITE_ATTACH:
        case SQLITE_DETACH:
            return refuse(session, OraError::InsufficientPrivileges);
        default:
            return SQLITE_OK;
    }
}

}  // namespace

void installAuthorizer(sqlite3* db, Session& session) {
    sqlite3_set_authorizer(db, authorize, &session);
}

}  // namespace korva::erp
