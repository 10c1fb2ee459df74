// Echo requests over the lab's link that delays each way by a set time read twice that time:
// nimbelctl within half a millisecond, the NetCheck tab within its whole milliseconds.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "tests/e2e/driver/console_process.h"
#include "tests/e2e/driver/paths.h"
#include "tests/lab/lab.h"
#include "tests/lab/netcheck_tab.h"

namespace {

// Only bounds a hung run.
constexpr DWORD kCtlTimeoutMs = 120000;

TEST(LabDelayTest, NimbelctlReadsTwiceTheDelayOfEachWay) {
    const std::string reason = LabUnavailable();
    if (!reason.empty()) GTEST_SKIP() << reason;
    const e2e::ConsoleRun run = e2e::RunConsoleProgram(
        e2e::WindowsPath(NIMBELCTL_PROGRAM), {"ping", TheLab().delayHost, "-n", "5", "--json"}, "", kCtlTimeoutMs);
    ASSERT_EQ(run.exitCode, 0u) << run.output << run.error;
    nlohmann::json ping;
    ASSERT_NO_THROW(ping = nlohmann::json::parse(run.output)) << run.output;
    ASSERT_EQ(ping["summary"]["received"], 5) << run.output;
    // The least of the five: a busy machine only ever adds to a round trip (the first also waits for
    // the neighbour's address).
    EXPECT_NEAR(ping["summary"]["minimumMs"].get<double>(), 2 * TheLab().delayMs, 0.5) << run.output;
}

class LabTabDelayTest : public lab::NetCheckTabTest {};

// The tab shows whole milliseconds: the round trip, a little over twice the delay, reads as that or
// one more.
TEST_F(LabTabDelayTest, ReadsTwiceTheDelayOfEachWay) {
    ASSERT_TRUE(PingFourTimes(TheLab().delayHost));
    EXPECT_EQ(Shown(IDC_TIMEOUTS), "0");
    const double expected = 2 * TheLab().delayMs;
    EXPECT_GE(MinimumMs(), expected) << Shown(IDC_MINIMUM);
    EXPECT_LE(MinimumMs(), expected + 1) << Shown(IDC_MINIMUM);
    ExitWithTheExitButton();
}

}  // namespace
