#pragma once

// The tools' dialogs as the screenshots picture them, each filled from the detail screen's
// record: the search with a word typed, the history, the comparison with the first other
// company, the copy (without and with the lists), and the import of that company's values and
// lists.

#include <QString>
#include <functional>

class QWidget;

namespace korva::parametros {

class RegistroDetalhe;

// Shows each dialog over `tela`, hands it to `tira` with its picture's name, and hides it.
void CapturaFerramentas(QWidget& tela, RegistroDetalhe& registro,
                        const std::function<void(QWidget& janela, const QString& nome)>& tira);

}  // namespace korva::parametros
