#include "erp/engine/sequences.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "erp/engine/ora_errors.h"
#include "erp/engine/server_connection.h"

namespace korva::erp {
namespace {

std::string normalized(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == '"') continue;  // a quoted name is the same sequence
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const auto first = out.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::int64_t nextSequenceValue(ServerConnection& connection, std::string_view name) {
    if (!connection.session().roleEnabled) throwOra(OraError::SequenceNotFound);
    const std::string key = normalized(name);
    InternalScope scope(connection.session());
    auto rows = connection.internalQuery(
        "UPDATE main.\"SEC$SEQUENCIA\" SET ULTIMO_VALOR = ULTIMO_VALOR + INCREMENTO "
        "WHERE NOME = ?1 RETURNING ULTIMO_VALOR",
        {db::Value(key)});
    if (rows.empty()) throwOra(OraError::SequenceNotFound);
    return rows.front()[0].toInt();
}

void createSequence(ServerConnection& connection, std::string_view name, std::int64_t firstValue,
                    std::int64_t increment) {
    InternalScope scope(connection.session());
    connection.internalExecute(
        "INSERT INTO main.\"SEC$SEQUENCIA\" (NOME, ULTIMO_VALOR, INCREMENTO) VALUES (?1, ?2, ?3)",
        {db::Value(normalized(name)), db::Value(firstValue - increment), db::Value(increment)});
}

}  // namespace korva::erp
