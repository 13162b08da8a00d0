#pragma once

// TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao: the workstations of the record's
// company allowed for one kind of expedition (boxed goods or bone-in meat). A workstation
// has at most one row per kind; each row has exactly its kind's flag set. Rows are written
// as they are added or removed.

#include <string>

#include "parametros/pages/comercial_logistica/pagina_expedicao.h"
#include "parametros/patterns/dialogo_lista_companheira.h"

namespace korva::parametros {

class TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao : public DialogoListaCompanheira {
    Q_OBJECT
  public:
    TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao(RegistroDetalhe& registro,
                                                       TipoEstacaoExpedicao tipo, QWidget* parent);

    TipoEstacaoExpedicao Tipo() const { return tipo_; }
    // A workstation of the company without a row of this kind.
    void btnIncluiClick() override;
    std::string TextoPesquisaEstacoes() const;

  private:
    TipoEstacaoExpedicao tipo_;
};

}  // namespace korva::parametros
