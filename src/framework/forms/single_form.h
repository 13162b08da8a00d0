#pragma once

#include "framework/forms/global_form.h"

class QMenu;
class QToolButton;

namespace korva::framework {

// A single-purpose dialog: a close button and the form's popup menu.
class TCF_Single_FormXE : public TCF_Global_FormXE {
    Q_OBJECT
  public:
    explicit TCF_Single_FormXE(QWidget* parent = nullptr);

    QToolButton* B_Sair;
    QMenu* Main_PopupMenu;
    QAction* Localizar;
    QAction* LimparFiltro;
    QAction* N2;
    QAction* Sair1;

    // Wires the popup items to a filter panel of the form, or hides them (see FilterPanel).
    bool LocalizaFiltro();

  protected:
    virtual void B_SairClick();
    void showEvent(QShowEvent* event) override;

  private:
    bool filterLooked_ = false;
};

}  // namespace korva::framework
