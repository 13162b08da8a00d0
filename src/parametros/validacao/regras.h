#pragma once

// The rule tables of the parameters record's save, in their order.

#include <span>

#include "parametros/validacao/regra.h"

namespace korva::parametros::validacao {

// General rules, fiscal series, credit blocking, invoice cancellation, DANFE text, reception
// flags, order categories, derived ids, ICMS-ST advance payment and accounting (V1 to V34).
std::span<const Regra> RegrasGerais();

// Price tables, storage and import, commission species, CT-e emitter, layouts, stock
// reversal, expenses, reception warehouse, discount condition and active entities (V35 to V60).
std::span<const Regra> RegrasParceiros();

// The Safe Trace integration (V61), between the two halves of the job synchronisation.
std::span<const Regra> RegrasSafeTrace();

// Collection species, toll expense, billing quota, manual departure hour, pre-registration,
// Fundeinfra, registration type, order hours, price-release notice, automatic stock return,
// billing date control, freight e-mail text, return blocking, flex account and Multi CT-e
// (V62 to V76).
std::span<const Regra> RegrasFinais();

}  // namespace korva::parametros::validacao
