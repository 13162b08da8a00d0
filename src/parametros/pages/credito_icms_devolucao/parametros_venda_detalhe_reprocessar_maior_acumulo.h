#pragma once

// TF_ParametrosVendaDetalheReprocessarMaiorAcumulo ("Reprocessar Maior Acúmulo"): runs, on
// demand, the daily computation of each customer's largest accumulation of debt over a period
// that ends before today.

#include "parametros/pages/credito_icms_devolucao/parametros_venda_detalhe_reprocessar.h"

namespace korva::parametros {

inline constexpr const char* kRecusaAcumuloHoje =
    "Não é permitido reprocessar datas igual ou superior a data de hoje. Por favor, informe "
    "outro período e repita a operação!";

// The period's first (and last) day offered for the server's date: the last few days the
// daily job may have missed, by weekday (Sunday 3 days back, Monday and Tuesday 4, Wednesday
// to Saturday 2).
db::DateTime PrimeiroDiaAcumulo(db::DateTime dataServidor);

class TF_ParametrosVendaDetalheReprocessarMaiorAcumulo : public DialogoReprocessamento {
    Q_OBJECT
  public:
    TF_ParametrosVendaDetalheReprocessarMaiorAcumulo(
        db::Connection& conexao, framework::TF_PesquisaGlobalXE& pesquisa, bool podeAlterar,
        QWidget* parent = nullptr, module::Clocks relogios = module::relogiosPadrao());

    QLineEdit* edtDataInicio;
    QLineEdit* edtDataFim;

    // Creates the dialog, shows it modally and releases it when it closes.
    static void ExibeModal(db::Connection& conexao, framework::TF_PesquisaGlobalXE& pesquisa,
                           bool podeAlterar, QWidget* parent);
};

}  // namespace korva::parametros
