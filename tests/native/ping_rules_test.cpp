/*
 * Checks the decisions of the ping control that need no network: which property values are
 * accepted, which dispatch id a member name has, which event an attempt raises and which response
 * time is reported. The attempt table crosses an outcome with the attempt's position in its
 * series, since the same timeout means different things early and at the end. The last test covers
 * the choice of registry root from a Win32 error code.
 */
#include "ping_control/ping_rules.h"

#include <gtest/gtest.h>

#include "ping_control/registration_choice.h"

namespace {

using ping_control::AttemptEvent;

TEST(PingRulesTest, PropertyRanges) {
    EXPECT_FALSE(ping_control::IsValidTimeout(0));
    EXPECT_TRUE(ping_control::IsValidTimeout(1));
    EXPECT_TRUE(ping_control::IsValidTimeout(60));
    EXPECT_FALSE(ping_control::IsValidTimeout(61));
    EXPECT_FALSE(ping_control::IsValidAttempts(0));
    EXPECT_TRUE(ping_control::IsValidAttempts(1));
    EXPECT_TRUE(ping_control::IsValidAttempts(10));
    EXPECT_FALSE(ping_control::IsValidAttempts(11));
    // Length 0 is accepted, unlike a timeout or an attempt count of 0, so a host can be left
    // blank.
    EXPECT_TRUE(ping_control::IsValidHostLength(0));
    EXPECT_TRUE(ping_control::IsValidHostLength(255));
    EXPECT_FALSE(ping_control::IsValidHostLength(256));
}

TEST(PingRulesTest, MemberNamesInAnyCaseAndNothingElse) {
    EXPECT_EQ(ping_control::DispatchIdOfName("ResponseTime"), 1);
    EXPECT_EQ(ping_control::DispatchIdOfName("TIMEOUT"), 2);
    EXPECT_EQ(ping_control::DispatchIdOfName("attempts"), 5);
    EXPECT_EQ(ping_control::DispatchIdOfName("RemoteHost"), 6);
    EXPECT_EQ(ping_control::DispatchIdOfName("PingOnce"), 7);
    // The whole name has to match; -1 is the value COM defines as DISPID_UNKNOWN.
    EXPECT_EQ(ping_control::DispatchIdOfName("Ping"), -1) << "a prefix is another name";
    EXPECT_EQ(ping_control::DispatchIdOfName("PingOnceMore"), -1);
    EXPECT_EQ(ping_control::DispatchIdOfName(""), -1);
}

struct AttemptCase {
    const char* name;
    EchoOutcome outcome;
    long attempt;
    long attempts;
    AttemptEvent event;
};

class AttemptEventTest : public testing::TestWithParam<AttemptCase> {};

// Attempts count from 1, so attempt == attempts marks the last one. A timeout at 1 of 3 is a
// Notice, while at 3 of 3 it is TimedOut. An unresolved host skips the remaining attempts and
// gives TimedOut already at 1 of 3.
TEST_P(AttemptEventTest, EachAttemptEndsInOneEvent) {
    const AttemptCase& c = GetParam();
    EXPECT_EQ(ping_control::EventAfterAttempt(c.outcome, c.attempt, c.attempts), c.event);
}

INSTANTIATE_TEST_SUITE_P(Attempts, AttemptEventTest, testing::Values(
    AttemptCase{"ReplyIsCounted", EchoOutcome::Replied, 1, 1, AttemptEvent::Replied},
    AttemptCase{"ReplyAfterANotice", EchoOutcome::Replied, 2, 3, AttemptEvent::Replied},
    AttemptCase{"OnlyAttemptTimesOut", EchoOutcome::TimedOut, 1, 1, AttemptEvent::TimedOut},
    AttemptCase{"EarlierAttemptIsANotice", EchoOutcome::TimedOut, 1, 3, AttemptEvent::Notice},
    AttemptCase{"LastAttemptTimesOut", EchoOutcome::TimedOut, 3, 3, AttemptEvent::TimedOut},
    AttemptCase{"UnreachableRetries", EchoOutcome::Unreachable, 1, 2, AttemptEvent::Notice},
    AttemptCase{"UnresolvedEndsAtOnce", EchoOutcome::Unresolved, 1, 3, AttemptEvent::TimedOut}),
    [](const testing::TestParamInfo<AttemptCase>& info) { return std::string(info.param.name); });

TEST(PingRulesTest, ResponseTimeIsTheRoundTripOrTheTimeout) {
    EXPECT_EQ(ping_control::ResponseTimeAfter(EchoOutcome::Replied, 0, 5), 0);
    EXPECT_EQ(ping_control::ResponseTimeAfter(EchoOutcome::Replied, 41, 5), 41);
    // The third argument is in seconds and the result in milliseconds, so a timeout of 5 reports
    // 5000.
    EXPECT_EQ(ping_control::ResponseTimeAfter(EchoOutcome::TimedOut, 0, 5), 5000);
    EXPECT_EQ(ping_control::ResponseTimeAfter(EchoOutcome::Unresolved, 0, 2), 2000);
    // The round trip of 7 is ignored because the outcome is not a reply: 60 s gives 60000.
    EXPECT_EQ(ping_control::ResponseTimeAfter(EchoOutcome::Failed, 7, 60), 60000);
}

TEST(RegistrationChoiceTest, PerUserOnlyWhenTheMachineRefuses) {
    EXPECT_EQ(ping_control::ChooseClassesRoot(0), ping_control::ClassesRoot::Machine);
    EXPECT_EQ(ping_control::ChooseClassesRoot(5), ping_control::ClassesRoot::User) << "ERROR_ACCESS_DENIED";
    EXPECT_EQ(ping_control::ChooseClassesRoot(1009), ping_control::ClassesRoot::None) << "ERROR_BADDB";
    // Only access denied leads to the per-user root; another error, here file not found, gives
    // None.
    EXPECT_EQ(ping_control::ChooseClassesRoot(2), ping_control::ClassesRoot::None);
}

}  // namespace
