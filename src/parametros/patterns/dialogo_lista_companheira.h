#pragma once

// A small dialog of the detail form family over one companion list of the record's company:
// the read-only list, an add and a remove button and the close button. Rows are written as
// they are added or removed. The save and new buttons of the family have no record here and
// are hidden; a user without the right to alter records adds and removes nothing.

#include <QString>

#include "framework/forms/detail_grid.h"
#include "parametros/patterns/grade_companheira.h"

class QToolButton;

namespace korva::framework {
class DBGrid;
}

namespace korva::parametros {

class RegistroDetalhe;

class DialogoListaCompanheira : public framework::TCF_DetailGridXE {
    Q_OBJECT
  public:
    DialogoListaCompanheira(const GradeCompanheira& instancia, RegistroDetalhe& registro,
                            QWidget* parent);
    ~DialogoListaCompanheira() override;

    GradeCompanheiraLigada* Lista;
    framework::DBGrid* DBGrid1;
    QToolButton* btnInclui;
    QToolButton* btnExclui;

    // Opens the list for the record's company and sets the buttons by the user's rights.
    void AbreLista();
    // The add button: the derived dialog's choice, written at once.
    virtual void btnIncluiClick() = 0;
    // The remove button: the current row is deleted and written at once, without a question.
    void btnExcluiClick();

  protected:
    RegistroDetalhe& registro_;
};

}  // namespace korva::parametros
