#pragma once

// The page "Pedido" of the detail screen: the order-entry settings of the company. Its upper
// part holds the general order settings; the sub-page set pgPedidos holds web orders, price
// tables, product cost, Sintegra, automatic order cancellation (with the exceptions per sales
// agent, written at once), delivery date, sales campaigns, typing hours, order closing and
// shipping form. The delivery-date, typing-hour and shipping-form sub-pages are parts of
// their own (pedido_*).

#include <QObject>
#include <vector>

class QGroupBox;
class QTabWidget;
class QToolButton;
class QWidget;

namespace korva::framework {
class DBCheckBox;
class DBEdit;
class DBRadioGroup;
}  // namespace korva::framework

namespace korva::parametros {

class CaixaHabilitadoraLigada;
class CampoCodificadoLigado;
class GradeCompanheiraLigada;
class PedidoDataEntrega;
class PedidoFormaExpedicao;
class PedidoHorarioDigitacao;
class RegistroDetalhe;
class SequenciaPassos;

class PaginaPedido : public QObject {
    Q_OBJECT
  public:
    // Builds the page's controls inside `folha` (the screen's TabSheet7).
    PaginaPedido(QWidget& folha, RegistroDetalhe& registro);
    ~PaginaPedido() override;

    QWidget& Folha() const { return folha_; }

    framework::DBRadioGroup* cxRgFiltroPedido;
    framework::DBRadioGroup* cxRgFiltroCategoriaPed;
    framework::DBRadioGroup* rgOrigem;
    framework::DBRadioGroup* rdModeloImpressao;
    framework::DBCheckBox* chkEspecieCobranca;

    QTabWidget* pgPedidos;
    QWidget* tabPedidoWeb;
    QWidget* tabTabelaPreco;
    QWidget* tabCustoProduto;
    QWidget* tabSintegra;
    QWidget* tabCancelamentoPedido;
    QWidget* tabDataEntrega;
    QWidget* tabCampanhaVenda;
    QWidget* tabHorarioDigitacao;
    QWidget* tabFechamentoPedido;
    QWidget* tabFormaExpedicao;

    framework::DBCheckBox* chkTabelaPrecoDescentralizada;
    framework::DBCheckBox* chkCancelarAutPedidos;
    framework::DBEdit* edtDiasCancelamento;
    framework::DBEdit* edtHorarioCancelamentoPedido;
    QGroupBox* grbExcecaoAgentes;
    QToolButton* btnAdicionarExcecaoAgente;
    QToolButton* btnExcluirExcecaoAgente;
    GradeCompanheiraLigada* Q_ExcecaoPorAgenteVendas;
    framework::DBEdit* edtLinkBaseCampanhaVenda;
    framework::DBCheckBox* ckbUtilizaNotificacaoLiberacaoPreco;
    framework::DBCheckBox* ckbContaCorrenteFlexUtiliza;
    framework::DBEdit* edtContaCorrenteFlexInicio;

    PedidoDataEntrega* DataEntrega = nullptr;
    PedidoHorarioDigitacao* HorarioDigitacao = nullptr;
    PedidoFormaExpedicao* FormaExpedicao = nullptr;

    // The coded field of a code column (ID_ESPECIE_COBRANCA_PADRAO, ID_API_INTEGRACAO_SMS, ...).
    CampoCodificadoLigado* Campo(const char* coluna) const;

    // The user's click on the price-table filter: the price-table numbers are checked for
    // the box's new state. A record coming into view checks nothing.
    void chkTabelaPrecoDescentralizadaClick(bool marcada);
    void chkCancelarAutPedidosClick();
    void ckbUtilizaNotificacaoLiberacaoPrecoClick();
    void btnAdicionarExcecaoAgenteClick();
    void btnExcluirExcecaoAgenteClick();
    // The page comes into view: the two filter groups' captions in plain font.
    void PaginaExibida();

    // The page's share of the screen's show (steps 4, 12, 29, 32, 36, 37) and of its save
    // (step 8: a pending agent exception is posted).
    void ContribuiExibicao(SequenciaPassos& passos);
    void ContribuiGravacao(SequenciaPassos& passos);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* criaTopo(QWidget& pai);
    QWidget* criaSubPaginas(QWidget& pai);
    void criaPedidoWeb();
    void criaTabelaPreco();
    void criaCustoProduto();
    void criaSintegra();
    void criaCancelamento();
    void criaCampanha();
    void criaFechamento();
    void ligaRegras();

    QWidget& folha_;
    RegistroDetalhe& registro_;
    std::vector<CampoCodificadoLigado*> campos_;
    CaixaHabilitadoraLigada* especieCobranca_ = nullptr;
    CaixaHabilitadoraLigada* cancelamento_ = nullptr;
    CaixaHabilitadoraLigada* liberacaoPreco_ = nullptr;
    CaixaHabilitadoraLigada* contaCorrenteFlex_ = nullptr;
};

}  // namespace korva::parametros
