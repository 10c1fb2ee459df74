// Requests that get no reply: 127.0.0.2 while its echo requests are dropped (with_echo_drop.sh).
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/wine/ping_control/dispatch_calls.h"
#include "tests/wine/ping_control/ping_control_fixture.h"
#include "tests/wine/ping_control/recording_sink.h"

using Microsoft::WRL::ComPtr;

namespace {

class PingControlTimeout : public PingControlTest {
protected:
    // The skips come before the base SetUp, so a skipped test neither starts COM nor loads the
    // library. GTEST_SKIP returns from this function, but TearDown still runs.
    void SetUp() override {
        if (const char* reason = std::getenv("NIMBEL_ECHO_DROP_UNAVAILABLE"))
            GTEST_SKIP() << "no timeout can be provoked here: " << reason;
        if (!std::getenv("NIMBEL_ECHO_DROP")) GTEST_SKIP() << "not run through with_echo_drop.sh";
        PingControlTest::SetUp();
        sink = RecordingSink::Create();
        cookie = ConnectEvents(control.Get(), sink.Get());
        ASSERT_NE(cookie, 0u);
        ASSERT_EQ(PutText(control.Get(), dispid::kRemoteHost, L"127.0.0.2"), S_OK);
        // One second: the tests below expect a wait of about 1000 ms from this value.
        ASSERT_EQ(PutLong(control.Get(), dispid::kTimeout, 1), S_OK);
    }
    void TearDown() override {
        // The sink is disconnected while the control still exists, since the base TearDown
        // releases it.
        if (cookie) DisconnectEvents(control.Get(), cookie);
        // No control means that a skip left COM uninitialized, and the base's CoUninitialize would
        // then have no CoInitialize to match.
        if (control) PingControlTest::TearDown();
    }

    ComPtr<RecordingSink> sink;
    DWORD cookie = 0;
};

TEST_F(PingControlTimeout, ADroppedRequestEndsInOneCountedTimeoutAfterTheTimeout) {
    const ULONGLONG start = GetTickCount64();
    short answered = -1;
    ASSERT_EQ(CallPingOnce(control.Get(), answered), S_OK);
    const ULONGLONG waited = GetTickCount64() - start;
    EXPECT_EQ(answered, 0);
    // The tick count advances in steps of some 10 to 16 ms, so the limit stays below the full
    // 1000.
    EXPECT_GE(waited, 900u) << "waited for the reply";
    const auto events = sink->Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, dispid::kPingTimedOut);
    ASSERT_EQ(events[0].values.size(), 2u);
    EXPECT_EQ(events[0].values[0], "11010");
    EXPECT_EQ(events[0].values[1], "Request timed out.");
    long time = 0;
    EXPECT_EQ(GetLong(control.Get(), dispid::kResponseTime, time), S_OK);
    EXPECT_EQ(time, 1000);
}

TEST_F(PingControlTimeout, EveryAttemptButTheLastEndsInANotice) {
    ASSERT_EQ(PutLong(control.Get(), dispid::kAttempts, 3), S_OK);
    short answered = -1;
    ASSERT_EQ(CallPingOnce(control.Get(), answered), S_OK);
    EXPECT_EQ(answered, 0);
    const auto events = sink->Events();
    // Three attempts give two notices without arguments and then the final timeout. The test above
    // leaves the attempts unset and sees the final event alone.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].id, dispid::kPingTimeoutNotice);
    EXPECT_TRUE(events[0].types.empty());
    EXPECT_EQ(events[1].id, dispid::kPingTimeoutNotice);
    EXPECT_EQ(events[2].id, dispid::kPingTimedOut);
}

TEST_F(PingControlTimeout, TheLoopbackAddressStillReplies) {
    // Replaces the address from SetUp but keeps the timeout, which shows that the dropping is
    // limited to one address.
    ASSERT_EQ(PutText(control.Get(), dispid::kRemoteHost, L"127.0.0.1"), S_OK);
    short answered = -1;
    ASSERT_EQ(CallPingOnce(control.Get(), answered), S_OK);
    EXPECT_EQ(answered, 1) << "only 127.0.0.2 is dropped";
}

}  // namespace
