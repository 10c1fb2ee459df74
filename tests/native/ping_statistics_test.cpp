/*
 * Checks the running figures of a ping session after each added time, not just at its end. Each
 * case is a list of steps that one PingStatistics object takes in order, so a later step depends
 * on those before it. Further tests cover the value Add returns, the average of an empty run and
 * the display text.
 */
#include "model/ping/ping_statistics.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One added time and the figures expected once it is counted along with the earlier steps.
struct Step {
    long responseTime;
    long smallest, largest;
    std::int64_t average;
};

struct RunCase {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

class PingStatisticsTest : public testing::TestWithParam<RunCase> {};

TEST_P(PingStatisticsTest, FiguresAfterEveryRequest) {
    PingStatistics statistics;
    std::int64_t request = 0;
    for (const Step& step : GetParam().steps) {
        statistics.Add(step.responseTime);
        ++request;
        EXPECT_EQ(statistics.Requests(), request);
        EXPECT_EQ(statistics.Smallest(), step.smallest) << "after request " << request;
        EXPECT_EQ(statistics.Largest(), step.largest) << "after request " << request;
        EXPECT_EQ(statistics.Average(), step.average) << "after request " << request;
    }
}

// The mean is a whole number, rounded down: 10 + 20 + 30 + 41 = 101, and 101 / 4 gives 25. A time
// of 0 is counted as 1, so 0 then 5 averages (1 + 5) / 2 = 3.
INSTANTIATE_TEST_SUITE_P(Runs, PingStatisticsTest, testing::Values(
    RunCase{"FourAnswered", {{10, 10, 10, 10}, {20, 10, 20, 15}, {30, 10, 30, 20}, {41, 10, 41, 25}}},
    RunCase{"ZeroCountsAsOne", {{0, 1, 1, 1}, {5, 1, 5, 3}}},
    RunCase{"SmallerLater", {{30, 30, 30, 30}, {10, 10, 30, 20}, {20, 10, 30, 20}}},
    RunCase{"TruncatingMean", {{1, 1, 1, 1}, {2, 1, 2, 1}}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(PingStatisticsTest, AddReturnsTheTimeAsCounted) {
    PingStatistics statistics;
    EXPECT_EQ(statistics.Add(0), 1);
    EXPECT_EQ(statistics.Add(7), 7);
}

TEST(PingStatisticsTest, NoRequestYetAveragesZero) {
    // With no requests the average has to avoid a division by zero.
    EXPECT_EQ(PingStatistics().Average(), 0);
}

TEST(ResponseTimeTextTest, NamesTheMilliseconds) {
    EXPECT_EQ(ResponseTimeText(12), "Current response time: 12 ms");
    EXPECT_EQ(ResponseTimeText(1), "Current response time: 1 ms");
}

}  // namespace
