/*
 * Declares the "Reprocessar Maior Exposição Cliente" dialog as a Reprocessamento record with one
 * base date. The date is filled with the server's date as given and goes with the customer to the
 * exposure routine. It is refused only when it is later than the workstation's date. The subclass
 * names the single edit and offers a modal entry point.
 */
#include "parametros/pages/credito_icms_devolucao/parametros_venda_detalhe_reprocessar_maior_exposicao.h"

namespace korva::parametros {

namespace {

// The base date starts on the server's date itself, with no days taken off.
db::DateTime dataDoServidor(db::DateTime dataServidor) {
    return dataServidor;
}

// A base date after today.
bool recusada(db::DateTime data, db::DateTime hoje) {
    // Strictly later, so the workstation's date itself is accepted.
    return data > hoje;
}

const Reprocessamento kMaiorExposicao{
    .classe = "TF_ParametrosVendaDetalheReprocessarMaiorExposicao",
    .legenda = "Reprocessar Maior Exposição Cliente",
    .datas = {{.nome = "edtDataBase",
               .rotulo = "Data Base",
               .parametro = "DATA_BASE",
               .descricao = "a Data Base"}},
    .instrucao =
        "BEGIN /*PRG#4512*/ "
        "KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_MAIOR_EXPOSICAO(:CLIENTE, "
        ":DATA_BASE); COMMIT; END;",
    .dataInicial = dataDoServidor,
    .recusada = recusada,
    .mensagemRecusa = kRecusaExposicaoFutura};

}  // namespace

TF_ParametrosVendaDetalheReprocessarMaiorExposicao::
    TF_ParametrosVendaDetalheReprocessarMaiorExposicao(db::Connection& conexao,
                                                       framework::TF_PesquisaGlobalXE& pesquisa,
                                                       bool podeAlterar, QWidget* parent,
                                                       module::Clocks relogios)
    : DialogoReprocessamento(kMaiorExposicao, conexao, pesquisa, podeAlterar, std::move(relogios),
                             parent),
      edtDataBase(edtDatas.at(0)) {}

void TF_ParametrosVendaDetalheReprocessarMaiorExposicao::ExibeModal(
    db::Connection& conexao, framework::TF_PesquisaGlobalXE& pesquisa, bool podeAlterar,
    QWidget* parent) {
    // The dialog lives on the stack, with the default clocks; exec() blocks until it closes, and
    // the dialog is destroyed when this function returns.
    TF_ParametrosVendaDetalheReprocessarMaiorExposicao dialogo(conexao, pesquisa, podeAlterar,
                                                               parent);
    dialogo.exec();
}

}  // namespace korva::parametros
