#pragma once

// The import's confirmation: every parameter the file changes in the record, with its current
// value and the file's, and every row of the company's lists it adds or removes, before
// anything is written.

#include <QDialog>
#include <vector>

#include "parametros/ferramentas/linhas_companheiras.h"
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
                          const std::vector<DiferencaCompanheira>& linhas,
                          const CatalogoParametros& catalogo, ExibicaoValores& exibicao,
                          QWidget* parent);

    QLabel* lblDiferencas;
    GradeDiferencas* grdDiferencas;
    QLabel* lblAviso;
    QPushButton* btnAplicar;
    QPushButton* btnCancelar;
};

}  // namespace korva::parametros
