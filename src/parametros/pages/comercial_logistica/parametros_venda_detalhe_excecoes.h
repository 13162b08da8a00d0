#pragma once

// TF_ParametrosVendaDetalheExcecoes: the products exempt from weight confirmation on rail
// (tendal) expedition, for the record's company. Each product added or removed is written
// at once.

#include "parametros/patterns/dialogo_lista_companheira.h"

namespace korva::parametros {

class TF_ParametrosVendaDetalheExcecoes : public DialogoListaCompanheira {
    Q_OBJECT
  public:
    TF_ParametrosVendaDetalheExcecoes(RegistroDetalhe& registro, QWidget* parent);

    // A product of the beef-cut classification not yet exempt for the company.
    void btnIncluiClick() override;
    // The lookup text of the add button for the record's company.
    std::string TextoPesquisaProdutos() const;
};

}  // namespace korva::parametros
