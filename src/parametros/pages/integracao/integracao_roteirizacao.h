#pragma once

// The sub-pages "Sistema de Roteirização" and "Sistema Monitoramento" of the integration page:
// the routing-system layout with the panels it needs (Visilog web service, toll expense, Ravex
// ids, file paths, coordinates), and the monitoring service with one tab per layout. The
// layout rule shows the panels and tabs of the chosen layouts, stacked without gaps.

#include <QObject>
#include <functional>
#include <vector>

#include "db/data_source.h"
#include "db/query.h"

class QFrame;
class QTabWidget;
class QToolButton;
class QWidget;

namespace korva::framework {
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
}  // namespace korva::framework

namespace korva::parametros {

class CampoCodificadoLigado;
class RegistroDetalhe;

class IntegracaoRoteirizacao : public QObject {
    Q_OBJECT
  public:
    // Builds the two sub-pages inside `roteirizacao` and `monitoramento`.
    IntegracaoRoteirizacao(QWidget& roteirizacao, QWidget& monitoramento,
                           RegistroDetalhe& registro);

    db::Query Q_LayoutIntegracao;
    db::DataSource DS_LayoutIntegracao;
    db::Query Q_LayoutIntegracaoMonitoramento;
    db::DataSource DS_LayoutIntegracaoMonitoramento;
    db::Query Q_TipoMonitoramento;
    db::DataSource DS_TipoMonitoramento;

    framework::DBLookupComboBox* cbxLayoutIntegracao;
    framework::DBLookupComboBox* cmbLayoutIntegracao;
    framework::DBLookupComboBox* cmbDistribuicao;
    // The routing panels, in the order they stack.
    QFrame* pnlRavex;
    QFrame* pnlWebServiceVisilog;
    QFrame* pnlDespesaPedagio;
    QFrame* pnlCaminhosArquivo;
    QFrame* pnlCaminhoImportacao;
    framework::DBCheckBox* chkAtualizarCoordenadas;
    // The monitoring tabs, one per layout.
    QTabWidget* pgcMonitoramento;
    QWidget* tabRavex1;
    QWidget* tabPathFind;
    QWidget* tabTrafegus;
    QWidget* tabRavex2;
    framework::DBEdit* DBEdit34;  // the Visilog web service's password
    framework::DBEdit* edtWebServiceSenha;
    framework::DBEdit* edtCaminhoArquivoExportacao;
    framework::DBEdit* edtCaminhoArquivoImportacao;
    framework::DBEdit* edtCaminhoExportacao;
    QToolButton* btnCaminhoArquivoExportacao;
    QToolButton* btnCaminhoArquivoImportacao;
    QToolButton* SpeedButton5;
    framework::DBEdit* dbCodigoPGR_Padrao;

    CampoCodificadoLigado* Campo(const char* edit) const;

    // The layout rule: monitoring tabs, routing panels, stacked without gaps.
    void cbxLayoutIntegracaoCloseUp();
    // The folder rule of the three path buttons.
    void EscolhePasta(QToolButton& botao, framework::DBEdit& edit, const char* coluna);
    // The operating system's folder chooser, from a start folder; empty when cancelled.
    std::function<QString(const QString& inicio)> EscolhedorPasta;

    void edtDespesaPedagioExit(CampoCodificadoLigado& campo);

    // Show steps: the layout list (11), the layout rule (25), the monitoring lists (27).
    void AbreListaLayouts();
    void AbreListasMonitoramento();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* criaRoteirizacao(QWidget& folha);
    void criaMonitoramento(QWidget& folha);
    QWidget* criaTabRavex1();

    RegistroDetalhe& registro_;
    std::vector<CampoCodificadoLigado*> campos_;
    QWidget* pilha_ = nullptr;
};

}  // namespace korva::parametros
