#pragma once

#include <functional>

#include "db/datetime.h"

namespace korva::module {

// The two clocks Ex_F_ParametrosVenda compares: the database server's and the local one.
struct Clocks {
    std::function<db::DateTime()> servidor;
    std::function<db::DateTime()> local;
};

// RetornaDataServidor and the local wall clock.
Clocks relogiosPadrao();

// True when the server clock is more than 0.125 day (three hours) ahead of or behind the
// local clock; exactly three hours is still acceptable. Compared in whole milliseconds, so
// that rounding of the day fractions cannot move the boundary.
bool relogiosDivergem(db::DateTime servidor, db::DateTime local);

}  // namespace korva::module
