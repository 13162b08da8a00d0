#pragma once

// The rule tables of the parameters record's save, in their order.

#include <span>

#include "parametros/validacao/regra.h"

namespace korva::parametros::validacao {

// General rules, fiscal series, credit blocking, invoice cancellation, DANFE text, reception
// flags, order categories, derived ids, ICMS-ST advance payment and accounting (V1 to V34).
std::span<const Regra> RegrasGerais();

}  // namespace korva::parametros::validacao
