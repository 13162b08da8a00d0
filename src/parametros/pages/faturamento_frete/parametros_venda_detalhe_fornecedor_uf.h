#pragma once

// TF_ParametrosVendaDetalheFornecedorUF ("Fornecedores por UF"): the supplier of the advance
// ICMS-ST payable title, one per state, for the record's company. The list keeps three
// invariants: no two rows share a state, a row's state is its supplier's own, and a supplier
// stands at most once (it has one state). Each add and delete is written at once, whatever
// then happens to the record.

#include <functional>

#include "framework/forms/global_form.h"

class QFrame;
class QToolButton;

namespace korva::framework {
class DBGrid;
}

namespace korva::db {
class Query;
}

namespace korva::parametros {

class GradeCompanheiraLigada;
class RegistroDetalhe;

inline constexpr const char* kCaptionFornecedorUF = "Fornecedores por UF";

class TF_ParametrosVendaDetalheFornecedorUF : public framework::TCF_Global_FormXE {
    Q_OBJECT
  public:
    // `podeAlterar` tells whether the user may write (the detail screen's alter right).
    TF_ParametrosVendaDetalheFornecedorUF(RegistroDetalhe& registro,
                                          std::function<bool()> podeAlterar,
                                          QWidget* parent = nullptr);
    ~TF_ParametrosVendaDetalheFornecedorUF() override;

    // The print toolbar of the family; this dialog prints nothing and hides all but B_Sair.
    QToolButton* B_Visualiza;
    QToolButton* B_Imprime;
    QToolButton* B_Envia;
    QToolButton* ToolButton1;
    QToolButton* B_Sair;

    QFrame* Panel16;
    QToolButton* btnAdiciona;
    QToolButton* btnExcluir;
    framework::DBGrid* cxGrid1;
    GradeCompanheiraLigada* Q_parametros_uf;

    // Each modal show: the print buttons hidden, the list re-read for the record's company.
    void FormShow();
    // A supplier not yet listed, of a state not yet used, with an active entity.
    void btnAdicionaClick();
    // Copies the supplier's state and name into the new row.
    void retornaUF(const db::Value& codigoFornecedor);
    void btnExcluirClick();
    // The two checks before a row is written.
    void Q_parametros_ufBeforePost(db::Query& query);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    RegistroDetalhe& registro_;
    std::function<bool()> podeAlterar_;
};

}  // namespace korva::parametros
