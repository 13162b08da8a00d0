/*
 * Maps each background choice to a fixed RGB colour and writes colours into a widget's palette:
 * the chosen background goes into the base and window roles, and a dark grey goes into the
 * disabled text roles.
 */
#include "framework/controls/cor_fundo.h"

#include <QPalette>
#include <QWidget>

namespace korva::framework {

QColor Cor(CorFundo cor) {
    switch (cor) {
        case CorFundo::Janela:
            return QColor(0xFF, 0xFF, 0xFF);
        case CorFundo::FaceBotao:
            return QColor(0xF0, 0xF0, 0xF0);
        case CorFundo::Menu:
            return QColor(0xF0, 0xF0, 0xF0);
    }
    // Reached only for a value outside the three enumerators, which falls back to the window
    // white.
    return QColor(0xFF, 0xFF, 0xFF);
}

void AplicaCorFundo(QWidget& widget, CorFundo cor) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, Cor(cor));
    palette.setColor(QPalette::Window, Cor(cor));
    widget.setPalette(palette);
}

QColor CorTextoDesabilitado() {
    return QColor(0x50, 0x50, 0x50);
}

void AplicaTextoDesabilitadoLegivel(QWidget& widget) {
    QPalette palette = widget.palette();
    for (const QPalette::ColorRole role :
         {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}) {
        // Only the disabled group changes, so enabled text keeps the palette's own colours.
        palette.setColor(QPalette::Disabled, role, CorTextoDesabilitado());
    }
    widget.setPalette(palette);
}

}  // namespace korva::framework
