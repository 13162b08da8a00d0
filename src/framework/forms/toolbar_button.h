#pragma once

#include <QString>

class QObject;
class QToolBar;
class QToolButton;

namespace korva::framework {

// One toolbar button as the forms declare it.
struct BotaoBarra {
    const char* nome;     // objectName
    const char* legenda;  // caption with its accelerator
    const char* dica;     // hint
};

// A flat toolbar button with a bold navy caption, added at the end of the toolbar.
QToolButton* CriaBotao(QToolBar& toolBar, const BotaoBarra& botao);
// The same button placed right after another one of the toolbar.
QToolButton* CriaBotaoApos(QToolBar& toolBar, const BotaoBarra& botao, QToolButton& anterior);
// The same button placed right before another one of the toolbar (the close button that a
// base form has already added, say).
QToolButton* CriaBotaoAntes(QToolBar& toolBar, const BotaoBarra& botao, QToolButton& seguinte);

// A button that only reads (a search, a report) stays usable when the form shows a record to
// a user without the alter right; the form turns every other button of its own off.
void PermiteEmConsulta(QToolButton& button);
bool PermitidoEmConsulta(const QObject& object);

// Hides or shows a toolbar button (through the toolbar's own action for it).
void MostraBotao(QToolBar& toolBar, QToolButton& button, bool visible);
// Whether the button is meant to be seen (the toolbar hides its widgets until laid out).
bool BotaoVisivel(const QToolBar& toolBar, const QToolButton& button);

}  // namespace korva::framework
