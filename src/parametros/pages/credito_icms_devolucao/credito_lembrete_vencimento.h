#pragma once

// The sub-page "Lembrete Vencimento" of the credit page: the daily notice to customers of
// titles falling due today, its time and the auto text of the notice (notification
// process 1).

#include <vector>

class QWidget;

namespace korva::parametros {

class CampoCodificadoLigado;
class RegistroDetalhe;

// Lays the sub-page's controls out inside `subPagina`; its auto-text field joins `campos`.
void MontaLembreteVencimento(QWidget& subPagina, RegistroDetalhe& registro,
                             std::vector<CampoCodificadoLigado*>& campos);

// The auto text's exit: 0 or nothing clears the description; a text of another process, or
// none, is refused with a warning, the code kept and the focus held.
void SaidaAutoTextoTitulo(CampoCodificadoLigado& campo);

}  // namespace korva::parametros
