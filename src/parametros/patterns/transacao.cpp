/*
 * Runs a block inside the connection's open transaction. Otherwise it starts one of its own,
 * commits it, or on any exception rolls it back and rethrows.
 */
#include "parametros/patterns/transacao.h"

#include "db/connection.h"

namespace korva::parametros {

void NaTransacao(db::Connection& conexao, const std::function<void()>& bloco) {
    if (conexao.InTransaction()) {
        bloco();
        return;
    }
    conexao.StartTransaction();
    try {
        bloco();
        conexao.Commit();
    } catch (...) {
        if (conexao.InTransaction()) conexao.Rollback();
        throw;
    }
}

}  // namespace korva::parametros
