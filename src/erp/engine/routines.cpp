/*
 * Builds the server's table of stored routines and makes them callable from SQL. routines() joins
 * the routine groups once, and findRoutine looks a name up in that list. registerSessionFunctions
 * registers every Function as a SQLite function bound to the connection. A call from SQL enters
 * callRoutineFunction, which checks the role and argument count, converts SQLite's values and runs
 * the body in an internal scope; runInSql turns any exception into the statement's error.
 * Procedures are not registered here, and logRoutineCall writes the routine log rows that recorded
 * routines produce.
 */
#include "erp/engine/routines.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "db/ascii_case.h"
#include "db/dialect/translation.h"
#include "erp/engine/catalog.h"
#include "erp/engine/ora_errors.h"
#include "erp/engine/sequences.h"
#include "erp/engine/server_connection.h"
#include "erp/engine/sqlite_values.h"

namespace korva::erp {
namespace {

// Heap user data of one registered function. Both pointers must outlive the SQLite function, which
// holds for the static routine list and for the connection that owns the database.
struct RoutineBinding {
    ServerConnection* connection;
    const Routine* routine;
};

Arguments argumentsOf(int argc, sqlite3_value** argv) {
    Arguments args;
    args.reserve(static_cast<size_t>(argc));
    for (int i = 0; i < argc; ++i) args.push_back(plainValue(argv[i]));
    return args;
}

// Runs a C++ body inside SQL: its DatabaseError becomes the statement's error text.
template <typename Body>
void runInSql(sqlite3_context* context, Body&& body) {
    // Any std::exception is caught, not only DatabaseError. Its what() becomes the error text, and
    // -1 tells SQLite to read it up to its terminating null.
    try {
        setResult(context, body());
    } catch (const std::exception& e) {
        sqlite3_result_error(context, e.what(), -1);
    }
}

void callRoutineFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    auto* binding = static_cast<RoutineBinding*>(sqlite3_user_data(context));
    runInSql(context, [&] {
        ServerConnection& connection = *binding->connection;
        const Routine& routine = *binding->routine;
        // Without the role the ERP's packages are not visible to the session.
        if (!connection.session().roleEnabled) {
            // A disabled role answers as an unknown identifier, ORA-00904 quoting the routine's
            // name, so the package seems not to exist.
            throw db::DatabaseError("ORA-00904: \"" + std::string(routine.name) +
                                    "\": identificador inválido");
        }
        // Functions are registered to accept any argument count (-1), so the arity is checked here
        // and fails as PLS-00306 instead of with SQLite's own error.
        if (argc < routine.minArguments || argc > routine.maxArguments) {
            throwOra(OraError::WrongArguments, routine.name);
        }
        // The body's own statements then run as the server's work, which the authorizer lets reach
        // the security tables.
        InternalScope scope(connection.session());
        return routine.body(connection, argumentsOf(argc, argv));
    });
}

void oraUser(sqlite3_context* context, int, sqlite3_value**) {
    auto* connection = static_cast<ServerConnection*>(sqlite3_user_data(context));
    setResult(context, db::Value(connection->session().user));
}

void oraNextval(sqlite3_context* context, int, sqlite3_value** argv) {
    auto* connection = static_cast<ServerConnection*>(sqlite3_user_data(context));
    runInSql(context, [&] {
        return db::Value(nextSequenceValue(*connection, plainValue(argv[0]).toText()));
    });
}

void oraCurrval(sqlite3_context* context, int, sqlite3_value** argv) {
    auto* connection = static_cast<ServerConnection*>(sqlite3_user_data(context));
    runInSql(context, [&] {
        return db::Value(currentSequenceValue(*connection, plainValue(argv[0]).toText()));
    });
}

// The companies of the session's user as a JSON array, for KORVA.EMPRESAS_PERMITIDAS.
void permittedCompanies(sqlite3_context* context, int, sqlite3_value**) {
    auto* connection = static_cast<ServerConnection*>(sqlite3_user_data(context));
    runInSql(context, [&] {
        InternalScope scope(connection->session());
        std::string json = "[";
        for (const auto& row : connection->internalQuery(
                 "SELECT CODIGO_EMPRESA FROM main.\"SEC$EMPRESA_USUARIO\" WHERE USERNAME = ?1 "
                 "ORDER BY CODIGO_EMPRESA",
                 {db::Value(connection->session().user)})) {
            // A comma goes before every element but the first, when the text still holds only "[".
            // Example: companies 3 and 7 give "[3,7]", and no rows give "[]".
            if (json.size() > 1) json += ',';
            json += std::to_string(row[0].toInt());
        }
        return db::Value(json + "]");
    });
}

}  // namespace

const std::vector<Routine>& routines() {
    // Built once as a function-local static. The group order matters because findRoutine returns
    // the first routine with a matching name.
    static const std::vector<Routine> all = [] {
        std::vector<Routine> list;
        for (const auto* group : {&sessionRoutines(), &formattingRoutines(), &jobRoutines(),
                                  &creditRoutines(), &accountingRoutines(), &recordingRoutines()}) {
            list.insert(list.end(), group->begin(), group->end());
        }
        return list;
    }();
    return all;
}

const Routine* findRoutine(std::string_view qualifiedName) {
    // Only the caller's text is upper-cased, because the listed names already are: "korva.pkg_x.f"
    // finds "KORVA.PKG_X.F". The returned pointer stays valid for the program's life.
    const std::string name = db::upperAscii(qualifiedName);
    for (const auto& routine : routines()) {
        if (name == routine.name) return &routine;
    }
    return nullptr;
}

void registerSessionFunctions(ServerConnection& connection) {
    sqlite3* db = connection.handle();
    for (const auto& routine : routines()) {
        // Procedures are skipped; they run through ServerConnection::callProcedure.
        if (routine.kind != Routine::Kind::Function) continue;
        // Each function gets its own RoutineBinding, which the destructor callback frees when
        // SQLite drops the function.
        connection.check(sqlite3_create_function_v2(
            db, db::dialect::sqliteRoutineName(routine.name).c_str(), -1, SQLITE_UTF8,
            new RoutineBinding{&connection, &routine}, callRoutineFunction, nullptr, nullptr,
            [](void* p) { delete static_cast<RoutineBinding*>(p); }));
    }
    // The session functions take the connection itself as user data with no destructor, since the
    // connection owns the database handle.
    connection.check(sqlite3_create_function_v2(db, "ora_user", 0, SQLITE_UTF8, &connection,
                                                oraUser, nullptr, nullptr, nullptr));
    connection.check(sqlite3_create_function_v2(db, "ora_nextval", 1, SQLITE_UTF8, &connection,
                                                oraNextval, nullptr, nullptr, nullptr));
    connection.check(sqlite3_create_function_v2(db, "ora_currval", 1, SQLITE_UTF8, &connection,
                                                oraCurrval, nullptr, nullptr, nullptr));
    connection.check(sqlite3_create_function_v2(db, "korva_empresas_permitidas", 0, SQLITE_UTF8,
                                                &connection, permittedCompanies, nullptr, nullptr,
                                                nullptr));
}

void logRoutineCall(ServerConnection& connection, std::string_view routine,
                    const Arguments& arguments) {
    std::string text;
    for (const auto& a : arguments) {
        if (!text.empty()) text += ", ";
        // Example: the arguments 5, NULL and 'A' become the text "5, NULL, A".
        text += a.isNull() ? std::string("NULL") : a.toText();
    }
    InternalScope scope(connection.session());
    connection.internalExecute(
        std::string("INSERT INTO main.\"") + catalog::kRoutineLog +
            "\" (ROTINA, ARGUMENTOS, USUARIO, CODIGO_EMPRESA, DATA_EXECUCAO) "
            "VALUES (?1, ?2, ?3, ?4, ?5)",
        {db::Value(std::string(routine)), db::Value(text), db::Value(connection.session().user),
         connection.session().company, db::Value(db::DateTime::now())});
}

}  // namespace korva::erp
