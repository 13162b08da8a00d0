/*
 * Runs the ERP's routine that copies a company's credit-analysis rules, passing the three approval
 * settings as integers. The routine runs in a transaction this function opens and commits itself;
 * any failure rolls it back and passes the error on.
 */
#include "parametros/pages/credito_icms_devolucao/analise_credito_copia.h"

#include <stdexcept>

#include "db/connection.h"

namespace korva::parametros {

void CopiaRegrasAnaliseCredito(db::Connection& conexao, const db::Value& empresa,
                               int alcadaAprovarAvFinanceira, int aprovarDesbloqueioInativos,
                               int aprovarDesbloqInadimplente) {
    // An open transaction means a save is still running on this connection, so the copy is refused
    // before anything runs.
    if (conexao.InTransaction()) {
        throw std::runtime_error(
            "Existe uma gravação em andamento nesta conexão; a cópia só pode ser feita depois "
            "dela.");
    }
    conexao.StartTransaction();
    try {
        conexao.ExecSQL(
            "BEGIN KORVA_VEN.PKG_ALCADA_LIMITE_CREDITO.COPIAR_REGRAS_ANALISE_CREDITO("
            ":P_CODIGO_EMPRESA, :P_ALCADA_APROVAR_AVFINANCEIRA, :P_APROVAR_DESBLOQUEIO_INATIVOS, "
            ":P_APROVAR_DESBLOQ_INADIMPLENTE); END;",
            {{"P_CODIGO_EMPRESA", empresa},
             {"P_ALCADA_APROVAR_AVFINANCEIRA", db::Value(alcadaAprovarAvFinanceira)},
             {"P_APROVAR_DESBLOQUEIO_INATIVOS", db::Value(aprovarDesbloqueioInativos)},
             {"P_APROVAR_DESBLOQ_INADIMPLENTE", db::Value(aprovarDesbloqInadimplente)}});
        conexao.Commit();
    } catch (...) {
        // The rollback runs only while the transaction is still open; the error is passed on to
        // the caller in every case.
        if (conexao.InTransaction()) conexao.Rollback();
        throw;
    }
}

}  // namespace korva::parametros
