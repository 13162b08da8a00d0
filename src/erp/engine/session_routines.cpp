// Routines of the session: formats, current company and the user's rights.

#include <cmath>

#include "erp/engine/routines.h"
#include "erp/engine/server_connection.h"

namespace korva::erp {
namespace {

db::Value setNlsParameters(ServerConnection& connection, const Arguments&) {
    // Dates travel as ISO text and numbers as numbers here, so there is nothing to convert;
    // the session only remembers that its formats were set.
    connection.session().nlsSet = true;
    return {};
}

db::Value setEmpresa(ServerConnection& connection, const Arguments& args) {
    const db::Value& code = args[0];
    // The statements kept were prepared for the company before.
    connection.forgetStatements();
    if (code.isNull() || (code.isText() && code.text().empty())) {
        connection.session().company = db::Value();
    } else if (const double d = code.toDouble(); d == std::floor(d)) {
        connection.session().company = db::Value(static_cast<std::int64_t>(d));
    } else {
        connection.session().company = db::Value(d);
    }
    return {};
}

db::Value getEmpresa(ServerConnection& connection, const Arguments&) {
    return connection.session().company;
}

// 1 when the user lacks the right named by the column.
db::Value missingRight(ServerConnection& connection, const char* column) {
    auto rows = connection.internalQuery(
        std::string("SELECT ") + column + " FROM main.\"SEC$USUARIO\" WHERE USERNAME = ?1",
        {db::Value(connection.session().user)});
    return db::Value(static_cast<std::int64_t>(!rows.empty() && rows[0][0].toInt() == 1));
}

db::Value getNoInsert(ServerConnection& c, const Arguments&) {
    return missingRight(c, "NO_INSERT");
}
db::Value getNoUpdate(ServerConnection& c, const Arguments&) {
    return missingRight(c, "NO_UPDATE");
}
db::Value getNoDelete(ServerConnection& c, const Arguments&) {
    return missingRight(c, "NO_DELETE");
}

db::Value permissaoEmpresa(ServerConnection& connection, const Arguments& args) {
    if (args[0].isNull()) return db::Value(std::int64_t{0});
    auto rows = connection.internalQuery(
        "SELECT 1 FROM main.\"SEC$EMPRESA_USUARIO\" WHERE USERNAME = ?1 AND CODIGO_EMPRESA = ?2",
        {db::Value(connection.session().user), db::Value(args[0].toDouble())});
    return db::Value(static_cast<std::int64_t>(!rows.empty()));
}

}  // namespace

const std::vector<Routine>& sessionRoutines() {
    using K = Routine::Kind;
    static const std::vector<Routine> list = {
        {"KORVA.SET_NLS_PARAMETERS", K::Procedure, 0, 0, setNlsParameters},
        {"KORVA.PKG_KORVA.SET_EMPRESA", K::Procedure, 1, 1, setEmpresa},
        {"KORVA.PKG_KORVA.GET_EMPRESA", K::Function, 0, 0, getEmpresa},
        {"KORVA.PKG_KORVA.GET_NO_INSERT", K::Function, 0, 0, getNoInsert},
        {"KORVA.PKG_KORVA.GET_NO_UPDATE", K::Function, 0, 0, getNoUpdate},
        {"KORVA.PKG_KORVA.GET_NO_DELETE", K::Function, 0, 0, getNoDelete},
        {"KORVA.PERMISSAO_EMPRESA", K::Function, 1, 1, permissaoEmpresa},
    };
    return list;
}

}  // namespace korva::erp
