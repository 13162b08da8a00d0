#pragma once

// The sub-page "Espécie / Série Notas Fiscais" of the billing page: the species and series of
// each fiscal document kind, and the numbering control by species and series.

#include <QObject>

class QWidget;

namespace korva::framework {
class DBCheckBox;
class DBEdit;
}  // namespace korva::framework

namespace korva::parametros {

class RegistroDetalhe;

class FaturamentoEspecieSerie : public QObject {
    Q_OBJECT
  public:
    // Builds the sub-page's controls inside `folha` (TabSheet18).
    FaturamentoEspecieSerie(QWidget& folha, RegistroDetalhe& registro);

    framework::DBEdit* DBEdit11;  // series of "Nota Saída"
    framework::DBCheckBox* DBCheckBox22;

    // The exit rule of the series edits that have one: a blank "Nota Saída" series becomes "-".
    void DBEdit11Exit();

  private:
    RegistroDetalhe& registro_;
};

}  // namespace korva::parametros
