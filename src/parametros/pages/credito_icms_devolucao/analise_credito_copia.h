#pragma once

// The copy of a company's credit-analysis configuration to the other companies of its
// head-office/branch group, done by the ERP's routine with the caller's rights (it reaches
// only the companies the user is permitted).

#include "db/value.h"

namespace korva::db {
class Connection;
}

namespace korva::parametros {

// Runs the copy in a transaction of its own, committed when the routine ends and rolled
// back when it fails. It never joins an open transaction: a save still open on the
// connection would be committed half-way, so the copy refuses to start then.
void CopiaRegrasAnaliseCredito(db::Connection& conexao, const db::Value& empresa,
                               int alcadaAprovarAvFinanceira, int aprovarDesbloqueioInativos,
                               int aprovarDesbloqInadimplente);

}  // namespace korva::parametros
