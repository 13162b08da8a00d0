#pragma once

// The sub-page "Volume por Produto" of the billing page: the products that take over the
// invoice's volume quantity. The flag belongs to the product master, shared by all companies,
// and is written at once, apart from the record.

#include <QObject>

#include "db/value.h"

class QToolButton;
class QWidget;

namespace korva::parametros {

class GradeCompanheiraLigada;
class RegistroDetalhe;

class FaturamentoVolume : public QObject {
    Q_OBJECT
  public:
    // Builds the controls inside `folha` (tsVolumeProduto).
    FaturamentoVolume(QWidget& folha, RegistroDetalhe& registro);

    GradeCompanheiraLigada* Q_VolumeProduto;
    QToolButton* btnAdicionaVolume;
    QToolButton* btnExcluirVolume;

    // Every flagged product (on activating the sub-page and after each change).
    void Recarrega();
    // A product chosen among those not flagged is flagged at once.
    void btnAdicionaVolumeClick();
    // The current product leaves the list after the confirmation; it stays in the master.
    void btnExcluirVolumeClick();

  private:
    void abre(const db::Value& produto, int assumeVolume);
    void marca(int assumeVolume);

    RegistroDetalhe& registro_;
};

}  // namespace korva::parametros
