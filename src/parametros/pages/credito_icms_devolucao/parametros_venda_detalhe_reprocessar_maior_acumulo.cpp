/*
 * Declares the "Reprocessar Maior Acúmulo" dialog as a Reprocessamento record. It has two dates, a
 * start and an end, and both are first filled by PrimeiroDiaAcumulo. Both go with the customer to
 * the package's accumulation routine, and the run is refused when either date reaches the
 * workstation's date. The subclass only names the two edits the base dialog creates and offers a
 * modal entry point.
 */
#include "parametros/pages/credito_icms_devolucao/parametros_venda_detalhe_reprocessar_maior_acumulo.h"

#include <cmath>

namespace korva::parametros {

namespace {

// Days back from the server's date, by weekday from Saturday (day 0 of the serial count,
// 30/12/1899, was a Saturday).
constexpr int kDiasAtras[7] = {/*sábado*/ 2, /*domingo*/ 3, /*segunda*/ 4, /*terça*/ 4,
                               /*quarta*/ 2, /*quinta*/ 2,  /*sexta*/ 2};

// Either day of the period today or later.
bool recusada(db::DateTime data, db::DateTime hoje) {
    // The comparison includes equality, so the workstation's date itself is refused, not only
    // later dates.
    return data >= hoje;
}

const Reprocessamento kMaiorAcumulo{
    .classe = "TF_ParametrosVendaDetalheReprocessarMaiorAcumulo",
    .legenda = "Reprocessar Maior Acúmulo",
    .datas = {{.nome = "edtDataInicio",
               .rotulo = "Período",
               .parametro = "DATA_INICIO",
               .descricao = "a data inicial do período"},
              {.nome = "edtDataFim",
               .rotulo = "até",
               .parametro = "DATA_FIM",
               .descricao = "a data final do período"}},
    .instrucao =
        "BEGIN /*PRG#4512*/ "
        "KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE(:CLIENTE, "
        ":DATA_INICIO, :DATA_FIM); COMMIT; END;",
    .dataInicial = PrimeiroDiaAcumulo,
    .recusada = recusada,
    .mensagemRecusa = kRecusaAcumuloHoje};

}  // namespace

db::DateTime PrimeiroDiaAcumulo(db::DateTime dataServidor) {
    const double dia = std::floor(dataServidor.serial);
    // Both % 7 steps keep the index in 0..6 even for a negative serial. Example: serial 45000.7
    // floors to 45000, and 45000 % 7 = 4, a Wednesday, so 2 days are taken off and 44998 is
    // returned.
    const auto diaDaSemana = static_cast<int>(((static_cast<long long>(dia) % 7) + 7) % 7);
    return db::DateTime{dia - kDiasAtras[diaDaSemana]};
}

// The base builds the edits in the declaration's order, so index 0 is the start and 1 the end;
// at() throws if the declaration lists fewer dates.
TF_ParametrosVendaDetalheReprocessarMaiorAcumulo::TF_ParametrosVendaDetalheReprocessarMaiorAcumulo(
    db::Connection& conexao, framework::TF_PesquisaGlobalXE& pesquisa, bool podeAlterar,
    QWidget* parent, module::Clocks relogios)
    : DialogoReprocessamento(kMaiorAcumulo, conexao, pesquisa, podeAlterar, std::move(relogios),
                             parent),
      edtDataInicio(edtDatas.at(0)),
      edtDataFim(edtDatas.at(1)) {}

void TF_ParametrosVendaDetalheReprocessarMaiorAcumulo::ExibeModal(
    db::Connection& conexao, framework::TF_PesquisaGlobalXE& pesquisa, bool podeAlterar,
    QWidget* parent) {
    TF_ParametrosVendaDetalheReprocessarMaiorAcumulo dialogo(conexao, pesquisa, podeAlterar,
                                                             parent);
    dialogo.exec();
}

}  // namespace korva::parametros
