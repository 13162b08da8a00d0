#pragma once

// The sub-page "Safe Trace - Garantia Procedência" of the integration page: the traceability
// web service, the message text sent when a delivery fails, and the customers active in the
// integration. The customer list is a view of the customer master, not of the record: a
// customer included or excluded is written at once (inside a save's transaction when one is
// open), whatever becomes of the record.

#include <QObject>

#include "db/data_source.h"
#include "db/query.h"
#include "db/value.h"

class QToolButton;
class QWidget;

namespace korva::framework {
class DBCheckBox;
class DBEdit;
class DBGrid;
}  // namespace korva::framework

namespace korva::parametros {

class CampoCodificadoLigado;
class RegistroDetalhe;

class IntegracaoSafeTrace : public QObject {
    Q_OBJECT
  public:
    IntegracaoSafeTrace(QWidget& folha, RegistroDetalhe& registro);

    db::Query Q_ClientesSafeTrace;
    db::DataSource DS_ClientesSafeTrace;

    framework::DBCheckBox* ckbRealizaIntegracaoSafeTrace;
    framework::DBEdit* edtSenhaSafeTrace;
    CampoCodificadoLigado* AutoTexto;
    framework::DBGrid* grdClientesSafeTrace;
    QToolButton* btnIncluirClienteSafeTrace;
    QToolButton* btnExcluirClienteSafeTrace;

    // The web-service edits editable, the buttons on and the list shown, or all of it off.
    void HabilitaSafeTrace(bool ligado);
    void btnIncluirClienteSafeTraceClick();
    void btnExcluirClienteSafeTraceClick();
    void edtAutoTextoSafeTraceExit(CampoCodificadoLigado& campo);
    // Marks the customer in or out of the integration at once.
    void AtualizaClienteSafeTrace(int ativo, const db::Value& cliente);

  private:
    void reabreLista();

    RegistroDetalhe& registro_;
    QWidget* edits_[5] = {};
};

}  // namespace korva::parametros
