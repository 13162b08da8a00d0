#pragma once

// Blocks of the pages that write beside the record (a default week, a copied version) must
// not commit a save that is open: inside a save they join its transaction; on their own they
// run in a transaction of their own.

#include <functional>

namespace korva::db {
class Connection;
}

namespace korva::parametros {

// Runs `bloco` in the connection's open transaction, or else in one of its own, committed
// when the block ends and rolled back when it raises.
void NaTransacao(db::Connection& conexao, const std::function<void()>& bloco);

}  // namespace korva::parametros
