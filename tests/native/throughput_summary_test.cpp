/*
 * Checks how timed passes become rates and how these become mean, spread, extremes and share of
 * the link. Figures are optionals: one that cannot be worked out is empty, not 0, so a caller has
 * to test it before reading it.
 */
#include "model/throughput/throughput_summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(RateTest, BitsPerMicrosecondAreMegabitsPerSecond) {
    // 3,100,000 bytes in 2.5 s: 24.8 Mbit in 2.5 s.
    EXPECT_DOUBLE_EQ(*RateMbps(3100000, 2.5), 9.92);
    EXPECT_DOUBLE_EQ(*RateMbps(125000, 0.001), 1000.0);
}

TEST(RateTest, NoTimeGivesNoRate) {
    EXPECT_FALSE(RateMbps(1000, 0.0));
    EXPECT_FALSE(RateMbps(1000, -1.0));
    // NaN fails every ordered comparison, so a check for "zero or less" alone would let it
    // through.
    EXPECT_FALSE(RateMbps(1000, std::nan("")));
}

TEST(ThroughputSummaryTest, PassRatesMeanSpreadAndShareOfLink) {
    // 1,250,000 bytes are 10 Mbit: 1 s, 0.5 s and 0.25 s give 10, 20 and 40 Mbps.
    const std::vector<ThroughputPass> passes = {
        {1250000, 1.0, 0.5}, {1250000, 0.5, 0.5}, {1250000, 0.25, 0.5}};
    // With a link of 100 Mbps the share in percent equals the mean in Mbps, 70 / 3 for sending.
    const ThroughputSummary summary = SummariseThroughput(passes, 100.0);
    ASSERT_EQ(summary.sendMbps.size(), 3u);
    EXPECT_DOUBLE_EQ(*summary.sendMbps[0], 10.0);
    EXPECT_DOUBLE_EQ(*summary.sendMbps[2], 40.0);
    EXPECT_DOUBLE_EQ(*summary.send.meanMbps, 70.0 / 3);
    // Sample standard deviation: squares 177.78 + 11.11 + 277.78 over 2.
    EXPECT_NEAR(*summary.send.standardDeviationMbps, std::sqrt((std::pow(10 - 70.0 / 3, 2) + std::pow(20 - 70.0 / 3, 2) +
                                                                 std::pow(40 - 70.0 / 3, 2)) / 2), 1e-9);
    EXPECT_DOUBLE_EQ(*summary.send.minimumMbps, 10.0);
    EXPECT_DOUBLE_EQ(*summary.send.maximumMbps, 40.0);
    EXPECT_DOUBLE_EQ(*summary.send.shareOfLinkPercent, 70.0 / 3);
    EXPECT_DOUBLE_EQ(*summary.receive.meanMbps, 20.0);
    EXPECT_DOUBLE_EQ(*summary.receive.standardDeviationMbps, 0.0);
    EXPECT_DOUBLE_EQ(*summary.receive.shareOfLinkPercent, 20.0);
}

// The sample deviation divides by the passes minus one, which is 0 here, so there is no spread to
// give.
TEST(ThroughputSummaryTest, OnePassHasNoSpread) {
    const ThroughputSummary summary = SummariseThroughput({{1250000, 1.0, 1.0}}, std::nullopt);
    EXPECT_DOUBLE_EQ(*summary.send.meanMbps, 10.0);
    EXPECT_FALSE(summary.send.standardDeviationMbps);
    EXPECT_FALSE(summary.send.shareOfLinkPercent) << "no link speed known";
}

// The unmeasured pass keeps an empty place in sendMbps, so indexes still match the passes. The
// mean is then that of the second pass alone, 10 Mbit in 0.5 s, and one rate has no spread.
TEST(ThroughputSummaryTest, UnmeasurablePassesAreLeftOutOfTheFigures) {
    const ThroughputSummary summary = SummariseThroughput({{1250000, 0.0, 1.0}, {1250000, 0.5, 1.0}}, 0.0);
    EXPECT_FALSE(summary.sendMbps[0]);
    EXPECT_DOUBLE_EQ(*summary.send.meanMbps, 20.0);
    EXPECT_FALSE(summary.send.standardDeviationMbps);
    EXPECT_FALSE(summary.send.shareOfLinkPercent) << "a link speed of 0 gives no share";
}

TEST(ThroughputSummaryTest, NoPassesNoFigures) {
    const ThroughputSummary summary = SummariseThroughput({}, 100.0);
    EXPECT_FALSE(summary.send.meanMbps);
    EXPECT_FALSE(summary.receive.maximumMbps);
    EXPECT_FALSE(summary.receive.shareOfLinkPercent);
}

}  // namespace
