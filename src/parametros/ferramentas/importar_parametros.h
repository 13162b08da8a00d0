#pragma once

// The import's confirmation: every parameter the file changes in the record, with its current
// value and the file's, before anything is written into the record.

#include <QDialog>
#include <vector>

#include "parametros/ferramentas/valores_parametros.h"

class QLabel;
class QPushButton;

namespace korva::parametros {

class CatalogoParametros;
class ExibicaoValores;
class GradeDiferencas;

class TF_ImportarParametros : public QDialog {
    Q_OBJECT
  public:
    TF_ImportarParametros(const QString& arquivo, const std::vector<Diferenca>& diferencas,
                          const CatalogoParametros& catalogo, ExibicaoValores& exibicao,
                          QWidget* parent);

    QLabel* lblDiferencas;
    GradeDiferencas* grdDiferencas;
    QLabel* lblAviso;
    QPushButton* btnAplicar;
    QPushButton* btnCancelar;
};

}  // namespace korva::parametros
