#pragma once

// The sub-page "Bloqueio / Desbloqueio Cliente" of the credit page: the punctuality history,
// the automatic blocking of delinquent and of inactive customers, the automatic unblocking,
// and the situation given to pre-registered customers. Only the controls: the page binds the
// enabling rules of its check boxes and the jobs' hour edits over all its sub-pages.

#include <vector>

class QWidget;

namespace korva::parametros {

class CampoCodificadoLigado;
class RegistroDetalhe;

// Lays the sub-page's controls out inside `subPagina`; its coded fields join `campos`.
void MontaBloqueioDesbloqueio(QWidget& subPagina, RegistroDetalhe& registro,
                              std::vector<CampoCodificadoLigado*>& campos);

}  // namespace korva::parametros
