// nimbelctl and the NetCheck tab against the lab's Samba share: a throughput run to the share's drive
// and to its \\HOST\share name ends and leaves no file behind, also when Stop or Exit ends it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/netcheck/netcheck_texts.h"
#include "tests/e2e/driver/console_process.h"
#include "tests/e2e/driver/controls.h"
#include "tests/e2e/driver/paths.h"
#include "tests/e2e/driver/wait.h"
#include "tests/lab/lab.h"
#include "tests/lab/netcheck_tab.h"

namespace {

using Names = std::vector<std::string>;
// Only bounds a hung run.
constexpr DWORD kCtlTimeoutMs = 120000;

e2e::ConsoleRun RunNimbelctl(const std::vector<std::string>& arguments) {
    return e2e::RunConsoleProgram(e2e::WindowsPath(NIMBELCTL_PROGRAM), arguments, "", kCtlTimeoutMs);
}

std::string Describe(const e2e::ConsoleRun& run) {
    return "exit code " + std::to_string(run.exitCode) + (run.ended ? "" : " (killed)") +
           "\n--- standard output:\n" + run.output + "\n--- standard error:\n" + run.error;
}

class LabShareTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        const std::string reason = LabUnavailable();
        if (!reason.empty()) GTEST_SKIP() << reason;
    }
    // The drive letter, or the \\HOST\share name of the same share.
    std::string Root() const { return GetParam() ? TheLab().shareUnc : TheLab().shareDrive; }
};

TEST_P(LabShareTest, NimbelctlThroughputEndsAndLeavesNoFile) {
    LabFolders folders(Root());
    ASSERT_TRUE(folders.Made()) << "cannot make a folder on " << Root();
    const e2e::ConsoleRun run = RunNimbelctl({"throughput", folders.Target(), "-s", "2", "-p", "2"});
    ASSERT_EQ(run.exitCode, 0u) << Describe(run);
    EXPECT_NE(run.output.find("\nMean "), std::string::npos) << run.output;
    EXPECT_EQ(LabFolders::Entries(folders.Target()), Names{}) << "on the share";
    EXPECT_EQ(LabFolders::Entries(folders.Temp()), Names{}) << "in the temporary folder";
}

INSTANTIATE_TEST_SUITE_P(Roots, LabShareTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& root) { return root.param ? "Unc" : "Drive"; });

class LabTabShareTest : public lab::NetCheckTabTest {};

TEST_F(LabTabShareTest, ThroughputToTheShareEndsAndLeavesNoFile) {
    ASSERT_TRUE(MeasureThroughput(folders->Target(), "2")) << Statuses();
    EXPECT_GT(AverageSendMbps(), 0.0);
    EXPECT_GT(AverageReceiveMbps(), 0.0);
    EXPECT_EQ(LabFolders::Entries(folders->Target()), Names{}) << "on the share";
    ExitWithTheExitButton();
    EXPECT_EQ(LabFolders::Entries(folders->Target()), Names{}) << "on the share after Exit";
    EXPECT_EQ(LeftInTemp(), Names{}) << "in the program's temporary folder";
}

// Stop or Exit while the largest file crosses the slow link: the copy in progress ends, then both
// files go.
class LabTabWayOutTest : public lab::NetCheckTabTest, public testing::WithParamInterface<bool> {
protected:
    std::string ShareRoot() const override { return TheLab().shapedUnc; }
};

TEST_P(LabTabWayOutTest, DuringARunLeavesNoFile) {
    const bool exit = GetParam();
    ASSERT_TRUE(StartThroughput(folders->Target(), "11"));
    ASSERT_TRUE(e2e::WaitUntil([&] { return Status() == kSendingStatus; }, lab::kTabRunTimeoutMs))
        << Statuses();
    if (exit) {
        ExitWithTheExitButton();
    } else {
        ASSERT_TRUE(e2e::ClickButton(page, IDC_STOP_THROUGHPUT));
        ASSERT_TRUE(WaitForThroughputEnd());
        EXPECT_EQ(Shown(IDC_STATUS), kReadyStatus);
    }
    EXPECT_EQ(LabFolders::Entries(folders->Target()), Names{}) << "on the share";
    EXPECT_EQ(LeftInTemp(), Names{}) << "in the program's temporary folder";
    if (!exit) ExitWithTheExitButton();
}

INSTANTIATE_TEST_SUITE_P(Ways, LabTabWayOutTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& way) { return way.param ? "Exit" : "Stop"; });

}  // namespace
