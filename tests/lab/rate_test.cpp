// The rates that nimbelctl and the NetCheck tab report are the link's, measured against what dd with
// direct I/O moves on the same mount just before, in files of the tool's size and as many passes
// (with_lab.sh measures it): behind the link limited to a set rate, both directions lie within 15 % of
// dd's, which carries 0.87 to 0.90 of the set rate there; on the unshaped share, within 35 %. That
// still tells a cached read (2.5 to 7 times dd's) and a copy loop's write (0.43 times) from the link's
// rate, while the tab's writes, each file created and flushed through Wine, measured 0.67 to 0.93
// times dd's on the unshaped share from one run to the next on a quiet machine.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/e2e/driver/console_process.h"
#include "tests/e2e/driver/paths.h"
#include "tests/lab/lab.h"
#include "tests/lab/netcheck_tab.h"

namespace {

using Names = std::vector<std::string>;
// Only bounds a hung run.
constexpr DWORD kCtlTimeoutMs = 240000;
constexpr double kShapedTolerance = 0.15;
constexpr double kUnshapedTolerance = 0.35;

struct Rates {
    double send = -1;
    double receive = -1;
};

// nimbelctl throughput to a folder of its own under `root`; the means of its passes.
Rates NimbelctlRates(const std::string& root, const char* sizeMb) {
    LabFolders folders(root);
    EXPECT_TRUE(folders.Made()) << "cannot make a folder on " << root;
    const e2e::ConsoleRun run = e2e::RunConsoleProgram(
        e2e::WindowsPath(NIMBELCTL_PROGRAM), {"throughput", folders.Target(), "-s", sizeMb, "-p", "2", "--json"}, "",
        kCtlTimeoutMs);
    EXPECT_EQ(run.exitCode, 0u) << run.output << run.error;
    EXPECT_EQ(LabFolders::Entries(folders.Target()), Names{}) << "left on the share";
    Rates rates;
    try {
        const nlohmann::json throughput = nlohmann::json::parse(run.output);
        rates.send = throughput["send"]["meanMbps"].get<double>();
        rates.receive = throughput["receive"]["meanMbps"].get<double>();
    } catch (const nlohmann::json::exception& e) {
        ADD_FAILURE() << e.what() << "\n" << run.output << run.error;
    }
    return rates;
}

void ExpectWithin(double reported, double reference, double tolerance, const char* what) {
    EXPECT_GE(reported, reference * (1 - tolerance)) << what << ": " << reported << " Mbps against " << reference;
    EXPECT_LE(reported, reference * (1 + tolerance)) << what << ": " << reported << " Mbps against " << reference;
}

class LabRateTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string reason = LabUnavailable();
        if (!reason.empty()) GTEST_SKIP() << reason;
    }
};

TEST_F(LabRateTest, NimbelctlShapedRatesAreTheLinks) {
    ASSERT_GT(TheLab().ddWriteMbps, 0.0) << "no dd figures from with_lab.sh";
    const Rates rates = NimbelctlRates(TheLab().shapedUnc, "11");
    ExpectWithin(rates.send, TheLab().ddWriteMbps, kShapedTolerance, "send against dd's direct writes");
    ExpectWithin(rates.receive, TheLab().ddReadMbps, kShapedTolerance, "receive against dd's direct reads");
}

TEST_F(LabRateTest, NimbelctlUnshapedRatesAreDdsDirectRates) {
    ASSERT_GT(TheLab().ddWriteMbps, 0.0) << "no dd figures from with_lab.sh";
    const Rates rates = NimbelctlRates(TheLab().shareUnc, "64");
    ExpectWithin(rates.send, TheLab().ddWriteMbps, kUnshapedTolerance, "send against dd's direct writes");
    ExpectWithin(rates.receive, TheLab().ddReadMbps, kUnshapedTolerance, "receive against dd's direct reads");
}

class LabTabRateTest : public lab::NetCheckTabTest {
protected:
    // The page's largest file, four passes each way.
    void Measure(Rates& rates) {
        ASSERT_TRUE(MeasureThroughput(folders->Target(), "11")) << Statuses();
        rates = {AverageSendMbps(), AverageReceiveMbps()};
        EXPECT_EQ(LabFolders::Entries(folders->Target()), Names{}) << "left on the share";
    }
};

class LabTabShapedRateTest : public LabTabRateTest {
protected:
    std::string ShareRoot() const override { return TheLab().shapedUnc; }
};

TEST_F(LabTabShapedRateTest, RatesAreTheLinks) {
    ASSERT_GT(TheLab().ddWriteMbps, 0.0) << "no dd figures from with_lab.sh";
    Rates rates;
    ASSERT_NO_FATAL_FAILURE(Measure(rates));
    ExpectWithin(rates.send, TheLab().ddWriteMbps, kShapedTolerance, "average send against dd's direct writes");
    ExpectWithin(rates.receive, TheLab().ddReadMbps, kShapedTolerance, "average receive against dd's direct reads");
    ExitWithTheExitButton();
}

TEST_F(LabTabRateTest, UnshapedRatesAreDdsDirectRates) {
    ASSERT_GT(TheLab().ddWriteMbps, 0.0) << "no dd figures from with_lab.sh";
    Rates rates;
    ASSERT_NO_FATAL_FAILURE(Measure(rates));
    ExpectWithin(rates.send, TheLab().ddWriteMbps, kUnshapedTolerance, "average send against dd's direct writes");
    ExpectWithin(rates.receive, TheLab().ddReadMbps, kUnshapedTolerance, "average receive against dd's direct reads");
    ExitWithTheExitButton();
}

}  // namespace
