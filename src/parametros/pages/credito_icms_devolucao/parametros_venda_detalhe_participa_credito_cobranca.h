#pragma once

// TF_ParametrosVendaDetalheParticipaCreditoCobranca ("Participa Crédito e Cobrança"): the
// head-office companies of the ERP (those no company has as a branch) and whether each takes
// part in credit and collection. The flag is master data of the company: each tick is written
// at once by its own statement, apart from the parameters record; the list itself is never
// applied.

#include "db/data_source.h"
#include "db/query.h"
#include "framework/forms/single_form.h"

namespace korva::db {
class Connection;
}

namespace korva::framework {
class DBGrid;
}

namespace korva::parametros {

class TF_ParametrosVendaDetalheParticipaCreditoCobranca : public framework::TCF_Single_FormXE {
    Q_OBJECT
  public:
    // `podeAlterar`: the user's alter right; without it the list is only shown.
    TF_ParametrosVendaDetalheParticipaCreditoCobranca(db::Connection& conexao, bool podeAlterar,
                                                      QWidget* parent = nullptr);
    ~TF_ParametrosVendaDetalheParticipaCreditoCobranca() override;

    db::Query Q_Empresa;
    db::DataSource DS_Empresa;
    framework::DBGrid* grdEmpresas;

    // Reads the companies again.
    void AbreLista();
    // A tick of "Incluir" posts the row: the company's flag is written here, 1 ticked, 0 not.
    void Q_EmpresaBeforePost(db::Query& query);

    // Creates the dialog with its list open, shows it modally and releases it when it closes.
    static void ExibeModal(db::Connection& conexao, bool podeAlterar, QWidget* parent);

  private:
    db::Connection& conexao_;
    bool podeAlterar_;
};

}  // namespace korva::parametros
