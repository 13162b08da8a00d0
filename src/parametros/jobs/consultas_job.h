#pragma once

// The list screen's queries of the scheduled-job rules: Q_ValidaJob (the other companies that
// switch a routine on, with their time) and the six other-company updates.

namespace korva::parametros {

class TF_ParametrosVenda;

// Gives the queries their texts and parameter types.
void ConfiguraConsultasJobs(TF_ParametrosVenda& lista);

}  // namespace korva::parametros
