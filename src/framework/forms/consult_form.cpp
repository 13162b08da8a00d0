/*
 * Extends the single form by adding a separator and a print button to the inherited ToolBar1,
 * keeping the separator action in Divisor.
 */
#include "framework/forms/consult_form.h"

#include <QToolBar>
#include <QToolButton>

#include "framework/forms/toolbar_button.h"

namespace korva::framework {

TCF_Consult_FormXE::TCF_Consult_FormXE(QWidget* parent) : TCF_Single_FormXE(parent) {
    setObjectName(QStringLiteral("TCF_Consult_FormXE"));
    Divisor = ToolBar1->addSeparator();
    b_imprime = CriaBotao(*ToolBar1, {"b_imprime", "&Imprime", "Imprimir os dados da consulta"});
}

}  // namespace korva::framework
