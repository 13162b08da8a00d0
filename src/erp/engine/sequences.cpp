/*
 * Keeps each sequence as a row of SEC$SEQUENCIA holding its last value and increment. NEXTVAL
 * advances the row with one UPDATE ... RETURNING and stores the result in the session's
 * currentValues, which CURRVAL reads. Every entry point normalizes the name the same way, so
 * quoting and case do not matter.
 */
#include "erp/engine/sequences.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "erp/engine/ora_errors.h"
#include "erp/engine/server_connection.h"

namespace korva::erp {
namespace {

// Example: ' "korva_ven".sq_x ' becomes "KORVA_VEN.SQ_X", and a name made only of blanks becomes
// empty.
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
    const std::int64_t value = rows.front()[0].toInt();
    // Stored per session, so another session's NEXTVAL does not change what CURRVAL returns here.
    connection.session().currentValues[key] = value;
    return value;
}

std::int64_t currentSequenceValue(ServerConnection& connection, std::string_view name) {
    if (!connection.session().roleEnabled) throwOra(OraError::SequenceNotFound);
    const std::string key = normalized(name);
    const auto& values = connection.session().currentValues;
    if (auto it = values.find(key); it != values.end()) return it->second;
    // When nothing is remembered, an unknown sequence fails with ORA-02289 and a known one with
    // ORA-08002.
    InternalScope scope(connection.session());
    if (connection
            .internalQuery("SELECT 1 FROM main.\"SEC$SEQUENCIA\" WHERE NOME = ?1", {db::Value(key)})
            .empty()) {
        throwOra(OraError::SequenceNotFound);
    }
    throwOra(OraError::CurrvalUndefined, key);
}

void createSequence(ServerConnection& connection, std::string_view name, std::int64_t firstValue,
                    std::int64_t increment) {
    InternalScope scope(connection.session());
    connection.internalExecute(
        "INSERT INTO main.\"SEC$SEQUENCIA\" (NOME, ULTIMO_VALOR, INCREMENTO) VALUES (?1, ?2, ?3)",
        {db::Value(normalized(name)), db::Value(firstValue - increment), db::Value(increment)});
}

}  // namespace korva::erp
