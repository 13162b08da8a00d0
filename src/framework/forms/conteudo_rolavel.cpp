/*
 * Makes an empty widget the resizable content of a scroll area and returns it for the caller to
 * fill.
 */
#include "framework/forms/conteudo_rolavel.h"

#include <QScrollArea>

namespace korva::framework {

QWidget* CriaConteudoRolavel(QScrollArea& rolagem) {
    auto* conteudo = new QWidget;
    rolagem.setWidgetResizable(true);
    rolagem.setWidget(conteudo);
    return conteudo;
}

}  // namespace korva::framework
