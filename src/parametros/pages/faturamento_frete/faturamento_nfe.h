#pragma once

// The sub-page "Nota Fiscal Eletrônica" of the billing page: the company's NF-e settings
// ("Geral"), the authorisations for orders billed in contingency and the entities authorised
// to download the company's invoice XML. Both lists are written at once, beside the record.

#include <QObject>

namespace korva::db {
class Query;
}

class QGroupBox;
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
class SequenciaPassos;

class FaturamentoNfe : public QObject {
    Q_OBJECT
  public:
    // Builds the controls inside `folha` (TabSheet20).
    FaturamentoNfe(QWidget& folha, RegistroDetalhe& registro);

    QTabWidget* PageControl5;
    QWidget* TabSheet21;  // "Geral"
    QWidget* TabSheet22;  // "Autorização Pedido Contingência"
    QWidget* TabSheet3;   // "Autorização Download XML"

    framework::DBCheckBox* DBCheckBox47;  // "Nota Fiscal Eletrônica"
    QGroupBox* GroupBox17;
    framework::DBEdit* DBEdit69;
    QToolButton* SpeedButton35;
    framework::DBRadioGroup* cxDBRadioGroup1;  // environment
    framework::DBRadioGroup* cxDBRadioGroup4;  // emitter
    framework::DBCheckBox* CB_Imprime_NSServicoFormulario;

    GradeCompanheiraLigada* Q_NFE_Contingencia;
    framework::DBGrid* DBGrid4;
    QToolButton* SpeedButton41;
    QToolButton* SpeedButton39;

    GradeCompanheiraLigada* Q_Autorizacao_Download_XML;
    QToolButton* btnAdicionaAutorizacaoDownloadXML;
    QToolButton* btnExcluiAutorizacaoDownloadXML;

    // The settings group follows "Nota Fiscal Eletrônica"; then VerificaTipoNF.
    void DBCheckBox47Click();
    // The service note on paper is allowed only for NF-e in production.
    void VerificaTipoNF();
    // "1 - Korva" is final once confirmed; refused, the emitter goes back to "2 - Sefaz".
    void cxDBRadioGroup4Click();
    // The folder chooser of "Destino", while the record is edited or inserted.
    void SpeedButton35Click();
    // Production and the Korva emitter, once saved, cannot be switched back on this screen.
    void TravaAmbienteEmissor();

    // Contingency: the first press opens a new row in the grid, the second posts it.
    void SpeedButton41Click();
    void SpeedButton39Click();
    // Posts a contingency row being typed (the save does it too), writing it at once.
    void GravaContingenciaPendente();
    void AbreListas();

    void btnAdicionaAutorizacaoDownloadXMLClick();
    void btnExcluiAutorizacaoDownloadXMLClick();

    // Show steps 5, 12 and 19; save step 8.
    void ContribuiExibicao(SequenciaPassos& passos);
    void ContribuiGravacao(SequenciaPassos& passos);

  private:
    QWidget* criaGeral();
    QWidget* criaContingencia();
    QWidget* criaAutorizacoesXml();
    void checaContingencia(db::Query& query);
    void completaEntidade(db::Query& query);

    RegistroDetalhe& registro_;
};

}  // namespace korva::parametros
