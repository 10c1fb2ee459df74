/*
 * Checks how long a ping run waits before its next request, so that requests start about a second
 * apart. The table feeds the mode, the request count and the milliseconds already spent to
 * PagePingPauseMs, and a separate test checks the subtraction alone with other intervals.
 */
#include "model/ping/ping_pace.h"

#include <gtest/gtest.h>

namespace {

struct PauseCase {
    const char* name;
    bool continuous;
    std::int64_t requests;
    std::uint64_t spentMs;
    std::uint64_t pauseMs;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in a
// failure.
void PrintTo(const PauseCase& c, std::ostream* out) { *out << c.name; }

class PagePingPauseTest : public testing::TestWithParam<PauseCase> {};

TEST_P(PagePingPauseTest, OneRequestASecondUnlessInTheFirstFourOfARunOfFour) {
    const PauseCase& c = GetParam();
    EXPECT_EQ(PagePingPauseMs(c.continuous, c.requests, c.spentMs), c.pauseMs);
}

INSTANTIATE_TEST_SUITE_P(Runs, PagePingPauseTest, testing::Values(
    PauseCase{"ContinuousFastReply", true, 1, 3, 997},
    PauseCase{"ContinuousInstantReply", true, 7, 0, 1000},
    PauseCase{"ContinuousSlowReply", true, 2, 1000, 0},
    PauseCase{"ContinuousTimeout", true, 2, 5000, 0},
    PauseCase{"FourRequestRunSendsAtOnce", false, 1, 3, 0},
    PauseCase{"FourRequestRunThirdRequest", false, 3, 0, 0},
    // Continuous ticked off after the fourth: the run goes on until Stop, and keeps the pace.
    PauseCase{"PastTheFourthWithoutContinuous", false, 5, 10, 990}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(PauseToKeepPaceTest, TheRestOfTheIntervalOrNothing) {
    EXPECT_EQ(PauseToKeepPaceMs(1000, 0), 1000u);
    EXPECT_EQ(PauseToKeepPaceMs(1000, 999), 1u);
    EXPECT_EQ(PauseToKeepPaceMs(1000, 1000), 0u);
    // The result is unsigned, so an overrun has to give 0: 250 - 600 would otherwise wrap to an
    // enormous wait.
    EXPECT_EQ(PauseToKeepPaceMs(250, 600), 0u);
}

}  // namespace
