#pragma once

// The sub-page "Frete" of the billing page: the freight settings of the company record used
// when invoices are issued (default modality, how it is assigned, freight closing at billing
// with the interstate ICMS retention, printing switches), and the ERP's master list of NF-e
// freight modalities, shared by all companies, added and deleted through a small dialog.

#include <QObject>

#include "db/data_source.h"
#include "db/query.h"

class QTabWidget;
class QToolButton;
class QWidget;

namespace korva::framework {
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
class DBRadioGroup;
class TCF_DetailGridXE;
}  // namespace korva::framework

namespace korva::parametros {

class CaixaHabilitadoraLigada;
class CampoCodificadoLigado;
class GradeCompanheiraLigada;
class RegistroDetalhe;
class SequenciaPassos;

class FaturamentoFrete : public QObject {
    Q_OBJECT
  public:
    // Builds the controls inside `folha` (tbFrete).
    FaturamentoFrete(QWidget& folha, RegistroDetalhe& registro);
    ~FaturamentoFrete() override;

    QTabWidget* PageControl9;
    QWidget* tbFreteGeral;
    QWidget* tabFreteModalidade;

    db::Query Q_ModalidadePadrao;
    db::DataSource DS_ModalidadePadrao;
    framework::DBLookupComboBox* dblkModalidadeFrete;
    framework::DBRadioGroup* cxDBRAtribuirModFrete;
    framework::DBCheckBox* DBCheckBox37;
    framework::DBCheckBox* DBCheckBox52;
    framework::DBCheckBox* chkRetencaoICMSFrete;
    framework::DBEdit* edtAliquotaICMSFrete;
    CampoCodificadoLigado* CfopRetencao;
    CaixaHabilitadoraLigada* RegraFechamentoFrete;
    CaixaHabilitadoraLigada* RegraRetencaoIcms;

    GradeCompanheiraLigada* Q_ModalidadeFrete;
    QToolButton* btnNovaModalidadeFrete;
    QToolButton* btnExcluirModalidadeFrete;

    void DBCheckBox37Click();
    void chkRetencaoICMSFreteClick();
    void btnNovaModalidadeFreteClick();
    void btnExcluirModalidadeFreteClick();

    // What the sub-page does when it becomes the current one: "Geral" in front.
    void AoMostrar();
    void ContribuiExibicao(SequenciaPassos& passos);

  private:
    QWidget* criaGeral();
    QWidget* criaModalidades();
    framework::TCF_DetailGridXE* dialogo();

    QWidget& folha_;
    RegistroDetalhe& registro_;
};

}  // namespace korva::parametros
