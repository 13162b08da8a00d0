#pragma once

// The page "Estoque" of the detail screen: the commercial stock quota of the company. Its
// controls write their columns; the page has no rules of its own. The warehouses per product
// (ALMOXARIFADO_PRODUTO_1 to _10) have no control here and travel with the record unchanged.

#include <QObject>

class QGroupBox;
class QWidget;

namespace korva::framework {
class DBEdit;
class DBRadioGroup;
}  // namespace korva::framework

namespace korva::parametros {

class RegistroDetalhe;

class PaginaEstoque : public QObject {
    Q_OBJECT
  public:
    // Builds the page's controls inside `folha` (the screen's tabEstoqueCentralizado).
    PaginaEstoque(QWidget& folha, RegistroDetalhe& registro);

    QGroupBox* grpCotaEstoqueComercial;
    framework::DBRadioGroup* rgSegmentarCota;
    framework::DBRadioGroup* rgValidarCota;
    framework::DBEdit* edtQtdeConsultaInicial;
    framework::DBEdit* edtQtdeSobConsultaFinal;
};

}  // namespace korva::parametros
