#pragma once

// TF_ParametrosVendaDetalheExcecoesHorario ("Detalhe Exceções"): the small detail dialog of
// one user's own order-typing hours, over the typing-hour exceptions of the orders page. Its
// "&Grava" is the base save: the row is posted (with the list's checks), written and
// committed, and the dialog closes.

#include "framework/forms/detail_grid.h"

class QToolButton;

namespace korva::db {
class DataSource;
}

namespace korva::framework {
class DBEdit;
class DBHoraEdit;
class TF_PesquisaGlobalXE;
}  // namespace korva::framework

namespace korva::parametros {

inline constexpr const char* kCaptionExcecoesHorario = "Detalhe Exceções";

class TF_ParametrosVendaDetalheExcecoesHorario : public framework::TCF_DetailGridXE {
    Q_OBJECT
  public:
    // `fonte` is the data source of the exceptions list the dialog edits.
    TF_ParametrosVendaDetalheExcecoesHorario(QWidget* parent, db::DataSource& fonte,
                                             framework::TF_PesquisaGlobalXE& pesquisa);

    framework::DBEdit* edtUsuario;
    QToolButton* btnUsuario;
    framework::DBHoraEdit* edtHoraInicial;
    framework::DBHoraEdit* edtHoraFinal;

    // The lookup of employees of the row's company without an exception in any company.
    void btnUsuarioClick();
    // An employee's user name, or a refusal that keeps the focus in the edit.
    void edtUsuarioExit();

  private:
    framework::TF_PesquisaGlobalXE& pesquisa_;
};

}  // namespace korva::parametros
