/*
 * Checks relogiosDivergem, which flags server and local clocks more than three hours apart in
 * either direction. A gap of exactly 10800 seconds passes, and one second more diverges. A
 * parameterized table covers this boundary from both sides, and fixed cases check whole clock
 * times and a gap that crosses midnight.
 */
#include "module/clock_check.h"

#include <gtest/gtest.h>

using korva::db::DateTime;
using korva::module::relogiosDivergem;

namespace {

struct ClockCase {
    int serverOffsetSeconds;  // server minus local
    bool diverge;
};

void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << "server " << c.serverOffsetSeconds << " s ahead";
}

class ClockCheckTest : public ::testing::TestWithParam<ClockCase> {};

// A local time with milliseconds, so the day fractions do not add up exactly.
TEST_P(ClockCheckTest, ThreeHoursEitherWayIsTheLimit) {
    const DateTime local = DateTime::fromParts(2024, 1, 29, 10, 17, 23, 417);
    // serial counts days, so the offset in seconds is divided by 86400; for example, 10800 s adds
    // 0.125.
    const DateTime server{local.serial + GetParam().serverOffsetSeconds / 86400.0};
    EXPECT_EQ(relogiosDivergem(server, local), GetParam().diverge)
        << GetParam().serverOffsetSeconds;
}

INSTANTIATE_TEST_SUITE_P(Boundary, ClockCheckTest,
                         ::testing::Values(ClockCase{0, false}, ClockCase{10800, false},
                                           ClockCase{10801, true}, ClockCase{-10800, false},
                                           ClockCase{-10801, true}, ClockCase{86400, true},
                                           ClockCase{10799, false}));

TEST(ClockCheck, ExactlyThreeHoursBetweenWholeClockTimesPasses) {
    EXPECT_FALSE(relogiosDivergem(DateTime::fromParts(2024, 1, 29, 13, 0, 0),
                                  DateTime::fromParts(2024, 1, 29, 10, 0, 0)));
    EXPECT_TRUE(relogiosDivergem(DateTime::fromParts(2024, 1, 29, 13, 0, 1),
                                 DateTime::fromParts(2024, 1, 29, 10, 0, 0)));
    // Server at 22:00 and local at 01:00 the next day are three hours apart across midnight, which
    // passes.
    EXPECT_FALSE(relogiosDivergem(DateTime::fromParts(2024, 1, 29, 22, 0, 0),
                                  DateTime::fromParts(2024, 1, 30, 1, 0, 0)));
}

}  // namespace
