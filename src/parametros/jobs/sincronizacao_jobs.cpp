#include "parametros/jobs/sincronizacao_jobs.h"

namespace korva::parametros {

void SincronizaJobsNotificacaoCancelamento(TF_ParametrosVenda& /*lista*/) {}

void SincronizaJobsCredito(TF_ParametrosVenda& /*lista*/) {}

}  // namespace korva::parametros
