/*
 * Checks the summary made from a finished list of round trips: counts, loss, minimum, average,
 * maximum and jitter. Times go in as microseconds and come out as milliseconds, and figures that
 * need replies are absent, not zero, when there are too few. A last test covers the text form of
 * an IPv4 address.
 */
#include "model/ping/ping_summary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// Lets the tables show a lost request by name; an empty round trip is how a timeout is passed in.
constexpr std::nullopt_t kTimeout = std::nullopt;

struct SummaryCase {
    const char* name;
    std::vector<RoundTrip> outcomes;  // microseconds
    unsigned received;
    unsigned lost;
    double lossPercent;
    std::optional<double> minimumMs, averageMs, maximumMs, jitterMs;
};

void PrintTo(const SummaryCase& c, std::ostream* out) { *out << c.name; }

class PingSummaryTest : public testing::TestWithParam<SummaryCase> {};

// Compares presence first, then value. The assertion leaves only this helper, which keeps a
// missing figure from being dereferenced while the caller goes on to the other figures.
void ExpectNear(const std::optional<double>& actual, const std::optional<double>& expected, const char* what) {
    ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
    if (expected) {
        EXPECT_NEAR(*actual, *expected, 1e-9) << what;
    }
}

TEST_P(PingSummaryTest, Summarises) {
    const SummaryCase& c = GetParam();
    const PingSummary summary = SummarisePings(c.outcomes);
    // Each outcome counts as sent, lost or not.
    EXPECT_EQ(summary.sent, c.outcomes.size());
    EXPECT_EQ(summary.received, c.received);
    EXPECT_EQ(summary.lost, c.lost);
    EXPECT_NEAR(summary.lossPercent, c.lossPercent, 1e-9);
    ExpectNear(summary.minimumMs, c.minimumMs, "minimum");
    ExpectNear(summary.averageMs, c.averageMs, "average");
    ExpectNear(summary.maximumMs, c.maximumMs, "maximum");
    ExpectNear(summary.jitterMs, c.jitterMs, "jitter");
}

// Jitter is the mean absolute step between consecutive replies, so it needs two of them. In
// MicrosecondTimes the steps are 250 and 125 us, and 375 / 2 = 187.5 us is 0.1875 ms. In
// LargeTimes the sum is 10,000,000,000 us, beyond 32 bits, and the steps of 0 and 2,000,000 ms
// average 1,000,000.
const SummaryCase kSummaryCases[] = {
    // |20-10| + |30-20| + |41-30| = 31 over 3 differences.
    {"FourReplies", {10000, 20000, 30000, 41000}, 4, 0, 0.0, 10.0, 25.25, 41.0, 31.0 / 3},
    {"SteadyTimesHaveNoJitter", {5000, 5000, 5000}, 3, 0, 0.0, 5.0, 5.0, 5.0, 0.0},
    // The jitter takes the size of each step, whichever way it goes.
    {"UpAndDownCountAlike", {1000, 3000, 1000, 3000}, 4, 0, 0.0, 1.0, 2.0, 3.0, 2.0},
    // Consecutive replies: the timeout between 10 and 30 ms is skipped, not counted as a step.
    {"TimeoutBetweenReplies", {10000, kTimeout, 30000}, 2, 1, 100.0 / 3, 10.0, 20.0, 30.0, 20.0},
    {"OneReplyHasNoJitter", {kTimeout, 1500, kTimeout, kTimeout}, 1, 3, 75.0, 1.5, 1.5, 1.5, std::nullopt},
    {"AllLost", {kTimeout, kTimeout}, 0, 2, 100.0, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    {"NothingSent", {}, 0, 0, 0.0, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    // Sub-millisecond replies keep their microseconds; a 0 us reply stays 0.
    {"MicrosecondTimes", {0, 250, 125}, 3, 0, 0.0, 0.0, 0.125, 0.25, 0.1875},
    // Sums of large times do not overflow 32 bits.
    {"LargeTimes", {4000000000u, 4000000000u, 2000000000u}, 3, 0, 0.0, 2000000.0, 10000000.0 / 3, 4000000.0,
     1000000.0},
};

INSTANTIATE_TEST_SUITE_P(Runs, PingSummaryTest, testing::ValuesIn(kSummaryCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace

namespace {

TEST(DottedQuadTest, OctetsInNetworkOrder) {
    const unsigned char loopback[4] = {127, 0, 0, 1};
    std::uint32_t address;
    // Copying the bytes keeps them in network order in memory whatever the byte order of the
    // machine, so the first octet stays at the lowest address.
    std::memcpy(&address, loopback, sizeof address);
    EXPECT_EQ(DottedQuad(address), "127.0.0.1");
    const unsigned char high[4] = {255, 254, 10, 0};
    std::memcpy(&address, high, sizeof address);
    EXPECT_EQ(DottedQuad(address), "255.254.10.0");
}

}  // namespace
