#pragma once

// The accounting accounts of the ICMS page: the ICMS guide's commitment and the advance
// ICMS-ST account. Each routine reopens its account query and, from whether the account has
// cost centres and how many cost objects it links, fills and locks the cost object, frees it,
// or clears and locks it. The save validation reads the queries afterwards.

#include <QPointer>
#include <QWidget>
#include <vector>

#include "db/query.h"
#include "db/value.h"

namespace korva::parametros {

class RegistroDetalhe;

class ContasIcms {
  public:
    ContasIcms(RegistroDetalhe& registro, db::Connection* conexao);

    // Parameter CODIGO_EMPENHO: the commitment, its account and the account's cost objects.
    db::Query Q_ContaContabilIcms;
    // Parameters CONTA and CODIGO_EMPRESA: the account of that number of the company or of
    // its head office, and its cost objects.
    db::Query Q_ContaContabilIcmsSt;

    // The cost-object edit and button of each box, when the ICMS page is built.
    std::vector<QPointer<QWidget>> ControlesObjetoCustoIcms;
    std::vector<QPointer<QWidget>> ControlesObjetoCustoIcmsSt;

    // OBJETO_CUSTO_ICMS and DESCRICAO_OBJETO_ICMS from the commitment's account.
    void verifica_conta_contabil(const db::Value& empenho);
    // CONTA_CONTABIL_ICMSST_ANT, then OBJETO_CUSTO_ICMSST_ANT and NOME_OBJETO_CST_ANT, from
    // the account number.
    void verifica_conta_contabil_st_antecipado(const db::Value& conta);

    // The query's values of its first row; 0 or null when it is closed or found nothing.
    static double PossuiCentroCusto(const db::Query& consulta);
    static double PossuiObjetoCusto(const db::Query& consulta);
    static db::Value CodigoContaContabil(const db::Query& consulta);

  private:
    // The three outcomes, on the given cost-object columns and controls.
    void aplicaObjetoCusto(const db::Query& consulta, const char* colunaObjeto,
                           const char* colunaDescricao,
                           const std::vector<QPointer<QWidget>>& controles);

    RegistroDetalhe& registro_;
};

}  // namespace korva::parametros
