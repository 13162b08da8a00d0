#pragma once

// The pieces the tools' dialogs share around a list to choose from: the read-only list itself
// (whole lines, one at a time, Tab leaves it) and the "&Mostrar"/"&Fechar" buttons under it,
// neither of which takes Enter away from the list.

#include <QSize>
#include <functional>

class QBoxLayout;
class QDialog;
class QPushButton;
class QTableWidget;

namespace korva::parametros {

void PreparaListaEscolha(QTableWidget& lista, QSize tamanhoMinimo);

struct BotoesEscolha {
    QPushButton* mostrar;
    QPushButton* fechar;
};

// Adds the buttons to `layout`: "&Mostrar" runs `mostra`, "&Fechar" rejects the dialog.
BotoesEscolha CriaBotoesEscolha(QDialog& dialogo, QBoxLayout& layout, std::function<void()> mostra);

}  // namespace korva::parametros
