// Routines over the chart of accounts.

#include "erp/engine/routines.h"
#include "erp/engine/server_connection.h"

namespace korva::erp {
namespace {

// 1 when some account names this one as its parent, 0 for a leaf (and for no account).
db::Value possuiFilhos(ServerConnection& connection, const Arguments& args) {
    if (args[0].isNull()) return db::Value(std::int64_t{0});
    auto rows = connection.internalQuery(
        "SELECT EXISTS (SELECT 1 FROM main.\"KORVA_FIS.CONTA_CONTABIL\" "
        "WHERE CODIGO_CONTA_PAI = ?1)",
        {db::Value(args[0].toDouble())});
    return db::Value(rows.at(0).at(0).toInt());
}

}  // namespace

const std::vector<Routine>& accountingRoutines() {
    using K = Routine::Kind;
    static const std::vector<Routine> list = {
        {"KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", K::Function, 1, 1, possuiFilhos},
    };
    return list;
}

}  // namespace korva::erp
