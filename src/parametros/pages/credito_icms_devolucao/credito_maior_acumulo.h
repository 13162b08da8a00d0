#pragma once

// The sub-page "Maior Acúmulo (CISP) / Maior Exposição Cliente" of the credit page: each of
// the two computations is switched on, runs as a daily job at the chosen time, can be run
// again for a period ("Reprocessar") and takes the participating companies ("Empresas").

class QWidget;

namespace korva::parametros {

class RegistroDetalhe;

// Lays the sub-page's controls out inside `subPagina`. The four buttons are named
// btnEmpresasAcumulo, btnReprocessarAcumulo, btnEmpresasExposicao, btnReprocessarExposicao;
// the page gives them their actions.
void MontaMaiorAcumulo(QWidget& subPagina, RegistroDetalhe& registro);

}  // namespace korva::parametros
