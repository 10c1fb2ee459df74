/*
 * Checks how a numeric echo status is sorted into an outcome, which text the outcome shows, and
 * how a status is narrowed to a short. The table sends a status through both classification and
 * description.
 */
#include "echo/echo_outcome.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct StatusCase {
    unsigned long status;
    EchoOutcome outcome;
    const char* description;
};

class EchoStatusTest : public testing::TestWithParam<StatusCase> {};

TEST_P(EchoStatusTest, ClassifiesTheSystemsStatus) {
    const StatusCase& c = GetParam();
    EXPECT_EQ(ClassifyEchoStatus(c.status), c.outcome);
    EXPECT_STREQ(EchoOutcomeDescription(ClassifyEchoStatus(c.status)), c.description);
}

// Each test is named after its status number, so a status may appear just once in this list.
INSTANTIATE_TEST_SUITE_P(Statuses, EchoStatusTest, testing::Values(
    StatusCase{0, EchoOutcome::Replied, "Reply received."},
    StatusCase{11010, EchoOutcome::TimedOut, "Request timed out."},
    StatusCase{11003, EchoOutcome::Unreachable, "Destination unreachable."},
    StatusCase{11002, EchoOutcome::Unreachable, "Destination unreachable."},
    StatusCase{11013, EchoOutcome::Unreachable, "Destination unreachable."},
    // A drop on the sending side fails at once with a general failure.
    StatusCase{11050, EchoOutcome::Failed, "Request failed."},
    StatusCase{87, EchoOutcome::Failed, "Request failed."}),
    [](const testing::TestParamInfo<StatusCase>& info) { return "Status" + std::to_string(info.param.status); });

TEST(EchoOutcomeTest, AnUnresolvedHostSaysSo) {
    EXPECT_STREQ(EchoOutcomeDescription(EchoOutcome::Unresolved), "Host not found.");
}

TEST(EchoOutcomeTest, AStatusTooLargeForAShortBecomesAGeneralFailure) {
    EXPECT_EQ(StatusAsShort(11010), 11010);
    EXPECT_EQ(StatusAsShort(32767), 32767);
    // 32767 is the largest value that fits. For 32768 the result is 11050, a status the table
    // above sorts as Failed, instead of a wrapped negative number.
    EXPECT_EQ(StatusAsShort(32768), 11050);
    EXPECT_EQ(StatusAsShort(0x80070005ul), 11050);
}

}  // namespace
