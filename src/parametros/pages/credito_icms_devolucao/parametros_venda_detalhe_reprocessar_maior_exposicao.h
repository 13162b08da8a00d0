#pragma once

// TF_ParametrosVendaDetalheReprocessarMaiorExposicao ("Reprocessar Maior Exposição
// Cliente"): runs, on demand, the daily computation of each customer's largest exposure at a
// base date no later than today.

#include "parametros/pages/credito_icms_devolucao/parametros_venda_detalhe_reprocessar.h"

namespace korva::parametros {

inline constexpr const char* kRecusaExposicaoFutura =
    "Atenção! Não é permitido reprocessar informando uma Data maior que a data do sistema.";

class TF_ParametrosVendaDetalheReprocessarMaiorExposicao : public DialogoReprocessamento {
    Q_OBJECT
  public:
    TF_ParametrosVendaDetalheReprocessarMaiorExposicao(
        db::Connection& conexao, framework::TF_PesquisaGlobalXE& pesquisa, bool podeAlterar,
        QWidget* parent = nullptr, module::Clocks relogios = module::relogiosPadrao());

    QLineEdit* edtDataBase;

    // Creates the dialog, shows it modally and releases it when it closes.
    static void ExibeModal(db::Connection& conexao, framework::TF_PesquisaGlobalXE& pesquisa,
                           bool podeAlterar, QWidget* parent);
};

}  // namespace korva::parametros
