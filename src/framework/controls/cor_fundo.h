#pragma once

#include <QColor>

class QWidget;

namespace korva::framework {

// Background colours the screens give their edits: the window colour while an edit may be
// typed into, the button-face colour while it is disabled, and the menu colour.
enum class CorFundo { Janela, FaceBotao, Menu };

QColor Cor(CorFundo cor);
// Applies the colour to the widget's palette (base and window roles).
void AplicaCorFundo(QWidget& widget, CorFundo cor);

// The text a disabled control that carries data shows stays readable (a contrast above 7:1
// on the button-face colour); its grey background still tells that it cannot be changed.
QColor CorTextoDesabilitado();
void AplicaTextoDesabilitadoLegivel(QWidget& widget);

}  // namespace korva::framework
