#pragma once

#include "framework/forms/single_form.h"

namespace korva::framework {

// A query form: the single-purpose form with a print button.
class TCF_Consult_FormXE : public TCF_Single_FormXE {
    Q_OBJECT
  public:
    explicit TCF_Consult_FormXE(QWidget* parent = nullptr);

    QAction* Divisor;
    QToolButton* b_imprime;
};

}  // namespace korva::framework
