// A stop ends an echo request in flight, whatever its timeout: 127.0.0.2 while its echo requests are
// dropped (with_echo_drop.sh), asked for with a timeout of ten minutes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/system/event.h"
#include "framework/system/system_text.h"
#include "model/ping/echo_series.h"
#include "tests/wine/ctl/nimbelctl_run.h"

namespace {

constexpr char kSilentHost[] = "127.0.0.2";
constexpr int kTenMinutesMs = 600000;
// As a user who presses Ctrl+C while the request waits for its reply.
constexpr DWORD kStopAfterMs = 300;

class EchoStopTest : public testing::Test {
protected:
    void SetUp() override {
        if (const char* reason = std::getenv("NIMBEL_ECHO_DROP_UNAVAILABLE"))
            GTEST_SKIP() << "no request can be kept waiting here: " << reason;
        if (!std::getenv("NIMBEL_ECHO_DROP")) GTEST_SKIP() << "not run through with_echo_drop.sh";
    }
};

DWORD WINAPI RaiseLater(void* event) {
    Sleep(kStopAfterMs);
    SetEvent(static_cast<HANDLE>(event));
    return 0;
}

TEST_F(EchoStopTest, AStopDuringARequestEndsTheSeriesAndTheRequestCountsForNothing) {
    Event stop(EventReset::Manual);
    EchoSeries series;
    series.host = kSilentHost;
    series.count = 0;
    series.timeoutMs = kTenMinutesMs;
    series.stopEvent = stop.Handle();
    PingRun run;
    ASSERT_TRUE(ResolveEchoHost(series, run));
    HANDLE stopper = CreateThread(nullptr, 0, RaiseLater, stop.Handle(), 0, nullptr);
    ASSERT_NE(stopper, nullptr);
    SendEchoSeries(series, run);
    WaitForSingleObject(stopper, INFINITE);
    CloseHandle(stopper);
    EXPECT_TRUE(run.requests.empty());
}

// The first line cannot be written, so the ping stops before its reply could come.
TEST_F(EchoStopTest, ALostOutputEndsAContinuousPingDuringItsRequest) {
    const e2e::ConsoleRun run = RunNimbelctl({"ping", kSilentHost, "-t", "-w", std::to_string(kTenMinutesMs)}, "",
                                             {e2e::ConsoleOutput::Kind::Path, "Z:\\dev\\full"});
    EXPECT_TRUE(run.ended) << Describe(run);
    EXPECT_EQ(run.exitCode, 1u) << Describe(run);
    EXPECT_EQ(run.error, "nimbelctl: the output could not be written: " + SystemErrorText(ERROR_DISK_FULL) + "\n");
}

}  // namespace
