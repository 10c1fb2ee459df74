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

// The minimum of an echo series of nimbelctl's, in milliseconds.
double MinimumRoundTripMs(const std::string& host, const char* count, double* averageMs = nullptr) {
    const e2e::ConsoleRun run = e2e::RunConsoleProgram(
        e2e::WindowsPath(NIMBELCTL_PROGRAM), {"ping", host, "-n", count, "--json"}, "", kCtlTimeoutMs);
    EXPECT_EQ(run.exitCode, 0u) << run.output << run.error;
    try {
        const nlohmann::json ping = nlohmann::json::parse(run.output);
        EXPECT_EQ(ping["summary"]["received"], std::stoi(count)) << run.output;
        if (averageMs) *averageMs = ping["summary"]["averageMs"].get<double>();
        return ping["summary"]["minimumMs"].get<double>();
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what() << "\n" << run.output << run.error;
        return -1;
    }
}

// Under Wine an echo request crosses two more processes before it reaches the network, which adds
// its own part of a millisecond to every round trip; nimbelctl's own time on loopback, measured in
// the same run, shows that part, and the link's round trip lies within half a millisecond beyond it.
TEST(LabDelayTest, NimbelctlReadsTwiceTheDelayOfEachWay) {
    const std::string reason = LabUnavailable();
    if (!reason.empty()) GTEST_SKIP() << reason;
    double ownAverageMs = 0;
    MinimumRoundTripMs("127.0.0.1", "5", &ownAverageMs);
    // The least of the five: a busy machine only ever adds to a round trip (the first also waits for
    // the neighbour's address).
    const double minimumMs = MinimumRoundTripMs(TheLab().delayHost, "5");
    const double expected = 2 * TheLab().delayMs;
    EXPECT_GE(minimumMs, expected);
    EXPECT_LE(minimumMs, expected + ownAverageMs + 0.5) << "nimbelctl's own round trip on loopback: " << ownAverageMs << " ms";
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
