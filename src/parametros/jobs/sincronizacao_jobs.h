#pragma once

// Brings the scheduled database jobs in line with the parameters record being posted. The
// save validation calls the two blocks at their places in its sequence; both run inside the
// save's transaction.

namespace korva::parametros {

class TelaLista;

// `soPerguntas`: the run ahead of the save, outside its transaction: the checks and the
// question about another company's time, nothing locked, written or scheduled.

// The due-title notification (N) and the automatic order cancellation (P).
void SincronizaJobsNotificacaoCancelamento(TelaLista& lista, bool soPerguntas = false);
// Punctuality (T), inactivity (I), delinquency (D), largest accumulation (M) and largest
// exposure (E), in that order.
void SincronizaJobsCredito(TelaLista& lista, bool soPerguntas = false);

}  // namespace korva::parametros
