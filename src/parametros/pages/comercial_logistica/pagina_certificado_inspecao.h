#pragma once

// The page "Certificado Inspeção Sanitária" of the detail screen: the certificate's print
// settings (columns of the record) and the company's certificate observations, edited one
// by one in their own dialog and written by it.

#include <QObject>

class QToolButton;
class QWidget;

namespace korva::framework {
class TCF_DetailGridXE;
}

namespace korva::parametros {

class GradeCompanheiraLigada;
class RegistroDetalhe;
class SequenciaPassos;

class PaginaCertificadoInspecao : public QObject {
    Q_OBJECT
  public:
    // Builds the page inside `folha` (the screen's TabSheet10).
    PaginaCertificadoInspecao(QWidget& folha, RegistroDetalhe& registro);
    ~PaginaCertificadoInspecao() override;

    GradeCompanheiraLigada* Q_Certificado_Inspecao;
    QToolButton* btnAdiciona;
    QToolButton* btnModifica;
    QToolButton* btnExclui;

    // The dialog the screen created for this page.
    void DefineDialogo(framework::TCF_DetailGridXE* dialogo);

    void btnAdicionaClick();
    void btnModificaClick();
    void btnExcluiClick();

    void ContribuiExibicao(SequenciaPassos& passos);

  private:
    RegistroDetalhe& registro_;
    framework::TCF_DetailGridXE* dialogo_ = nullptr;
};

}  // namespace korva::parametros
