#pragma once

// The list screen's queries of the scheduled-job rules: Q_ValidaJob (the other companies that
// switch a routine on, with their time) and the six other-company updates.

namespace korva::parametros {

class TelaLista;

// Gives the queries their texts and parameter types.
void ConfiguraConsultasJobs(TelaLista& lista);

}  // namespace korva::parametros
