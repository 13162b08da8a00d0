/*
 * Decides whether the database server's clock and the local clock differ by more than three hours.
 */
#include "module/clock_check.h"

#include <cmath>
#include <cstdint>

#include "module/routines.h"

namespace korva::module {
namespace {

constexpr double kMillisecondsPerDay = 86'400'000.0;
constexpr std::int64_t kToleranceMs = 3 * 3'600'000;  // 0.125 day

}  // namespace

Clocks relogiosPadrao() {
    return {&RetornaDataServidor, &db::DateTime::now};
}

bool relogiosDivergem(db::DateTime servidor, db::DateTime local) {
    const auto difference = static_cast<std::int64_t>(
        std::llround((servidor.serial - local.serial) * kMillisecondsPerDay));
    return difference > kToleranceMs || difference < -kToleranceMs;
}

}  // namespace korva::module
