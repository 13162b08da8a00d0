#pragma once

// The sub-page "Data Entrega" of the orders page: whether order entry validates the delivery
// date, the week table behind it in a general version and in exception versions (one per
// sales region or per product line, shown as tabs), the users exempt from the rule and the
// maximum delivery distance. Week rows and users are written when changed, beside the record.

#include <QObject>
#include <string>

#include "db/data_source.h"
#include "db/query.h"
#include "parametros/pages/comercial_logistica/semana_data_entrega.h"

class QTabBar;
class QTabWidget;
class QToolButton;
class QWidget;

namespace korva::framework {
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBRadioGroup;
}  // namespace korva::framework

namespace korva::parametros {

class GradeCompanheiraLigada;
class RegistroDetalhe;

class PedidoDataEntrega : public QObject {
    Q_OBJECT
  public:
    // Builds the sub-page inside `folha` (the orders page's "Data Entrega").
    PedidoDataEntrega(QWidget& folha, RegistroDetalhe& registro);
    ~PedidoDataEntrega() override;

    framework::DBCheckBox* ckbValidarDataEntregaPedido;
    framework::DBRadioGroup* rdgTipoValidacaoData;
    framework::DBEdit* dbMaximoDiasEntrega;
    framework::DBRadioGroup* rgMaximoDiasEntrega;
    QTabWidget* pgDataEntrega;
    QTabBar* tabControlDataEntrega;
    framework::DBGrid* cxgTabelaHorariosDataEntrega;
    QToolButton* btnAdicionarExcecaoRegiaoVenda;
    QToolButton* btnExcluirExcecaoRegiaoVenda;
    QToolButton* btnIncluiExcecaoDataEntrega;
    QToolButton* btnExcluiExcecaoDataEntrega;

    // The week table of the version shown, and the versions as tabs.
    db::Query Q_TabelaHorariosDataEntrega;
    db::DataSource DS_TabelaHorariosDataEntrega;
    db::Query Q_DescricaoAbaDataEntrega;
    GradeCompanheiraLigada* Q_ExcecoesUsuarioDataEntrega;

    // The rule switch: with the rule off the versions cannot be edited and nothing is shown.
    void HabilitaDataEntrega();
    // Reloads the tabs and selects the version given (general when absent).
    void CarregaAbasDataEntrega(VersaoSemana versao = {});
    void tabControlDataEntregaChange();
    // "Forma de Exceção" may change only while the general version is the only one.
    void HabilitaFormaExcecao();
    // The user's click on "Ativar".
    void ckbValidarDataEntregaPedidoClick(bool marcada);
    void btnAdicionarExcecaoRegiaoVendaClick();
    void btnExcluirExcecaoRegiaoVendaClick();
    void btnIncluiExcecaoDataEntregaClick();
    void btnExcluiExcecaoDataEntregaClick();

    void AlinhaLegendaAtivar();
    void ReabreExcecoesUsuario();

    // The version of the selected tab.
    VersaoSemana VersaoAtual() const { return versaoAtual_; }

  private:
    QWidget* criaTabela(QWidget& pai);
    QWidget* criaExcecoes(QWidget& pai);
    void configuraSemana();
    bool porRegiao() const;
    int empresa() const;
    // The post of "A&diciona Exceções" and the version's copy, in one transaction.
    void adicionaVersao();

    QWidget& folha_;
    RegistroDetalhe& registro_;
    VersaoSemana versaoAtual_;
    bool carregandoAbas_ = false;
};

}  // namespace korva::parametros
