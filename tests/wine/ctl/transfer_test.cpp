// The throughput test's copies in this process, to a folder on the mapped drive N:: every pass timed,
// the file gone afterwards whether the run ends, stops or cannot start.
#include "model/throughput/throughput_transfer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "tests/wine/support/test_folders.h"

namespace {

constexpr std::uint64_t kBytes = 3100000;

class Event {
public:
    Event() : handle(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~Event() { CloseHandle(handle); }
    HANDLE handle;
};

TEST(CtlTransferTest, EveryPassTimedAndNoFileLeft) {
    TestFolders folders;
    ASSERT_TRUE(folders.DriveMapped()) << "drive N: is not mapped";
    const std::string& target = folders.Target();
    Event stop;
    std::vector<TransferProgress> reports;
    std::vector<std::vector<std::string>> entriesWhileRunning;
    std::vector<std::string> testFilesWhileRunning;
    const TransferOutcome outcome = RunTransfers(target, kBytes, 2, stop.handle, [&](const TransferProgress& p) {
        if (reports.empty()) {
            entriesWhileRunning.push_back(TestFolders::Entries(target));
            testFilesWhileRunning = TestFolders::TestFiles(target);
        }
        reports.push_back(p);
    });
    EXPECT_EQ(outcome.failure, TransferFailure::None) << outcome.systemError;
    ASSERT_EQ(outcome.passes.size(), 2u);
    for (const ThroughputPass& pass : outcome.passes) {
        EXPECT_EQ(pass.bytes, kBytes);
        EXPECT_GT(pass.sendSeconds, 0.0);
        EXPECT_GT(pass.receiveSeconds, 0.0);
    }
    ASSERT_EQ(entriesWhileRunning.size(), 1u);
    ASSERT_EQ(entriesWhileRunning[0].size(), 1u) << "the test file is there while the copies run";
    EXPECT_EQ(outcome.path, target + "\\" + entriesWhileRunning[0][0]);
    EXPECT_EQ(testFilesWhileRunning, entriesWhileRunning[0]) << "named as the dialog names its test files";
    EXPECT_TRUE(TestFolders::Entries(target).empty()) << "left behind: " << testing::PrintToString(TestFolders::Entries(target));

    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().pass, 2);
    EXPECT_TRUE(reports.back().receiving);
    EXPECT_EQ(reports.back().done, kBytes);
    EXPECT_EQ(reports.back().total, kBytes);
}

TEST(CtlTransferTest, StopBetweenBlocksRemovesTheFile) {
    TestFolders folders;
    ASSERT_TRUE(folders.DriveMapped()) << "drive N: is not mapped";
    Event stop;
    // As Ctrl+C does: the request arrives while the first copy runs.
    const TransferOutcome outcome = RunTransfers(folders.Target(), kBytes, 4, stop.handle, [&](const TransferProgress& p) {
        if (p.done > 0) SetEvent(stop.handle);
    });
    EXPECT_EQ(outcome.failure, TransferFailure::Stopped);
    EXPECT_TRUE(outcome.passes.empty());
    EXPECT_TRUE(TestFolders::Entries(folders.Target()).empty())
        << "left behind: " << testing::PrintToString(TestFolders::Entries(folders.Target()));
}

TEST(CtlTransferTest, MissingFolderIsNotWritable) {
    TestFolders folders;
    ASSERT_TRUE(folders.DriveMapped()) << "drive N: is not mapped";
    Event stop;
    const TransferOutcome outcome = RunTransfers(folders.Target() + "\\no such folder", kBytes, 1, stop.handle, {});
    EXPECT_EQ(outcome.failure, TransferFailure::TargetNotWritable);
    EXPECT_EQ(outcome.systemError, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_TRUE(TestFolders::Entries(folders.Target()).empty());
}

}  // namespace
