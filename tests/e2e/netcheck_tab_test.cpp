// The NetCheck tab of the running program, driven from outside as a user would: four requests to
// the loopback address, a throughput test to the mapped network drive N:, and Exit while a test
// runs. The program's temporary folder is one of the test's own, so its files can be counted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/driver/controls.h"
#include "tests/e2e/driver/pages.h"
#include "tests/e2e/driver/tabs.h"
#include "tests/e2e/driver/wait.h"
#include "tests/e2e/expectations.h"
#include "tests/wine/support/test_folders.h"

namespace e2e {
namespace {

constexpr DWORD kRunTimeoutMs = 60000;
constexpr int kKillAttempts = 50;
constexpr int kNetCheckTab = 2;
constexpr int kPingId = 1007;
constexpr int kContinuousId = 1011;
constexpr int kHostId = 1015;
constexpr int kAvgSendId = 1016;
constexpr int kAvgReceiveId = 1017;
constexpr int kStatusId = 1020;
constexpr int kReceivedId = 1021;
constexpr int kSentId = 1026;
constexpr int kTimeoutsId = 1030;
constexpr int kFileSizeId = 1049;
using Files = std::vector<std::string>;

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class NetCheckTabTest : public ProgramTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(folders.DriveMapped()) << "no drive N: (the netcheck_drive test fixture maps it)";
        // The program inherits the temporary folder that TestFolders gave this process.
        ASSERT_NO_FATAL_FAILURE(StartWithPage(SourcePath("simulator/fixtures/demo.json"), kThroughputStartId, &page));
        ASSERT_TRUE(ChooseTab(GetDlgItem(window, kPageHostId), kNetCheckTab));
        ASSERT_TRUE(PageShown(page));
    }
    // A program left running by a failed step goes before its folders do.
    void TearDown() override { program.Kill(); }
    void ExitAndExpectNoFileLeft() {
        ExitWithTheExitButton();
        EXPECT_EQ(TestFolders::TestFiles(folders.Temp()), Files{}) << "in the program's temporary folder";
        EXPECT_EQ(TestFolders::TestFiles(folders.Target()), Files{}) << "on the network drive";
    }
    std::string Shown(int id) const { return ControlText(page, id); }

    TestFolders folders;
    HWND page = nullptr;
};

TEST_F(NetCheckTabTest, PingsTheLoopbackAddressFourTimes) {
    ASSERT_TRUE(SetControlText(page, kHostId, "127.0.0.1"));
    ASSERT_TRUE(ClickButton(page, kPingId));
    EXPECT_TRUE(WaitUntil([&] { return Shown(kReceivedId) == "4"; }, kRunTimeoutMs)) << Describe(program);
    EXPECT_EQ(Shown(kSentId), "4");
    EXPECT_EQ(Shown(kTimeoutsId), "0");
    EXPECT_EQ(Shown(kStatusId).rfind("Current response time: ", 0), 0u) << Shown(kStatusId);
    ExitAndExpectNoFileLeft();
}

TEST_F(NetCheckTabTest, MeasuresTheThroughputToAMappedDrive) {
    ASSERT_TRUE(SetControlText(page, kHostId, folders.Target()));
    ASSERT_TRUE(SetControlText(page, kFileSizeId, "1"));
    ASSERT_TRUE(ClickButton(page, kThroughputStartId));
    const auto done = [&] { return Shown(kStatusId) == "Ready." && EndsWith(Shown(kAvgReceiveId), " Mbps"); };
    EXPECT_TRUE(WaitUntil(done, kRunTimeoutMs)) << "status \"" << Shown(kStatusId) << "\"";
    EXPECT_TRUE(EndsWith(Shown(kAvgSendId), " Mbps")) << Shown(kAvgSendId);
    EXPECT_NE(Shown(kAvgReceiveId), "0.0 Mbps");
    EXPECT_EQ(TestFolders::TestFiles(folders.Target()), Files{}) << "the run cleaned up after itself";
    ExitAndExpectNoFileLeft();
}

// Exit while the largest file is written or copied ends the program at the next block of the copy in
// progress, and the worker removes its files before that.
TEST_F(NetCheckTabTest, ExitDuringAThroughputRunLeavesNoFile) {
    ASSERT_TRUE(SetControlText(page, kHostId, folders.Target()));
    ASSERT_TRUE(SetControlText(page, kFileSizeId, "11"));
    ASSERT_TRUE(ClickButton(page, kThroughputStartId));
    EXPECT_TRUE(WaitUntil([&] { return Shown(kStatusId) != "Ready."; }, kRunTimeoutMs)) << "the run began";
    ExitAndExpectNoFileLeft();
}

// Killed during its copies, the program leaves no test file: the system deletes the files it held. A
// run that ended before it was seen is started again.
TEST_F(NetCheckTabTest, AKilledRunLeavesNoFile) {
    ASSERT_TRUE(SetControlText(page, kHostId, folders.Target()));
    ASSERT_TRUE(SetControlText(page, kFileSizeId, "11"));
    const auto copying = [&] { return !TestFolders::TestFiles(folders.Target()).empty(); };
    bool caught = false;
    for (int attempt = 0; attempt < kKillAttempts && !caught; ++attempt) {
        ASSERT_TRUE(ClickButton(page, kThroughputStartId));
        caught = WaitUntil([&] { return copying() || Shown(kStatusId) == "Ready."; }, kRunTimeoutMs) && copying();
    }
    ASSERT_TRUE(caught) << "no run was seen copying";
    program.Kill();
    EXPECT_TRUE(WaitUntil([&] { return !copying(); }, kRunTimeoutMs)) << "on the network drive";
    EXPECT_EQ(TestFolders::TestFiles(folders.Temp()), Files{}) << "in the program's temporary folder";
}

// Exit while the worker waits for a reply, or for its next request, ends the program after that
// request.
TEST_F(NetCheckTabTest, ExitDuringAContinuousPingEnds) {
    ASSERT_TRUE(SetControlText(page, kHostId, "127.0.0.1"));
    ASSERT_TRUE(ClickButton(page, kContinuousId));
    ASSERT_TRUE(ClickButton(page, kPingId));
    EXPECT_TRUE(WaitUntil([&] { return std::atoi(Shown(kReceivedId).c_str()) > 4; }, kRunTimeoutMs)) << "past four";
    ExitAndExpectNoFileLeft();
}

}  // namespace
}  // namespace e2e
