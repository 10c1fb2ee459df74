// The throughput test's copies in this process, to a folder on the mapped drive N:: every pass timed,
// the file gone afterwards whether the run ends, stops or cannot start.
#include "model/throughput/throughput_transfer.h"

#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "framework/system/text_conversion.h"
#include "tests/wine/support/test_folders.h"

namespace {

// Not a multiple of any power of two above 32, so a copy in larger blocks of such a size ends with
// a short one. It must also be long enough for more than two progress reports per copy, which a
// test below asks for.
constexpr std::uint64_t kBytes = 3100000;

class Event {
public:
    // Manual reset and unset at first: once set, it stays set for every later check, however many
    // waits have seen it.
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
        // The folder is listed at the first report only, while the test file must exist. The
        // report is added after this check; added before it, the list would never be empty here.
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
    // One listing shows that the callback was called at all; the index below relies on it.
    ASSERT_EQ(entriesWhileRunning.size(), 1u);
    ASSERT_EQ(entriesWhileRunning[0].size(), 1u) << "the test file is there while the copies run";
    // The file's name is chosen by the run, so the expected path is built from the name seen in
    // the folder.
    EXPECT_EQ(outcome.path, target + "\\" + entriesWhileRunning[0][0]);
    EXPECT_EQ(testFilesWhileRunning, entriesWhileRunning[0]) << "named as the dialog names its test files";
    EXPECT_TRUE(TestFolders::Entries(target).empty()) << "left behind: " << testing::PrintToString(TestFolders::Entries(target));

    // The last report belongs to the receiving half of the second pass: passes count from 1, and a
    // pass ends with its receive.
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
        // A report of 0 bytes comes before the first block. Waiting for more than 0 puts the stop
        // inside the first copy, not ahead of it.
        if (p.done > 0) SetEvent(stop.handle);
    });
    EXPECT_EQ(outcome.failure, TransferFailure::Stopped);
    // A pass counts only when it is complete, so a stop in the first of the four leaves none.
    EXPECT_TRUE(outcome.passes.empty());
    EXPECT_TRUE(TestFolders::Entries(folders.Target()).empty())
        << "left behind: " << testing::PrintToString(TestFolders::Entries(folders.Target()));
}

TEST(CtlTransferTest, MissingFolderIsNotWritable) {
    TestFolders folders;
    ASSERT_TRUE(folders.DriveMapped()) << "drive N: is not mapped";
    Event stop;
    // The empty braces pass no progress callback.
    const TransferOutcome outcome = RunTransfers(folders.Target() + "\\no such folder", kBytes, 1, stop.handle, {});
    EXPECT_EQ(outcome.failure, TransferFailure::TargetNotWritable);
    EXPECT_EQ(outcome.systemError, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_TRUE(TestFolders::Entries(folders.Target()).empty());
}

// Zeros to send; what comes back is only counted.
class CountedData : public TransferData {
public:
    // Fills the whole block whatever its place in the file. True lets the copy go on, and the two
    // error arguments stay as they were.
    bool Fill(std::uint64_t, unsigned char* block, DWORD size, TransferFailure&, DWORD&) override {
        std::fill(block, block + size, 0);
        return true;
    }
    bool Take(std::uint64_t, const unsigned char*, DWORD size, TransferFailure&, DWORD&) override {
        // Adds up over all receives and is never reset; the test below receives once, so the sum
        // must equal the file's length.
        taken += size;
        return true;
    }
    std::uint64_t taken = 0;
};

// Progress after every block of each copy, from 0 to the whole file; a stop is seen at the next block.
TEST(CtlTransferTest, EachCopyReportsEveryBlockAndStopsAtTheNextOne) {
    TestFolders folders;
    ASSERT_TRUE(folders.DriveMapped()) << "drive N: is not mapped";
    HeldTestFile file;
    ASSERT_EQ(file.Create(WideFromUtf8(folders.Target() + "\\Tst1.tmp"), false), static_cast<DWORD>(ERROR_SUCCESS));
    CountedData data;
    std::vector<std::uint64_t> reports;
    // The second member, the stop check, stays empty for the two whole copies and is set later for
    // the third. The lambdas hold references, so clearing the list between copies is seen by the
    // same watch.
    CopyWatch watch{[&](std::uint64_t done, std::uint64_t total) {
                        EXPECT_EQ(total, kBytes);
                        reports.push_back(done);
                    },
                    {}};
    // The send has to come first: the receive reads back what it wrote to the same file.
    for (const bool receiving : {false, true}) {
        reports.clear();
        const CopyOutcome copy =
            receiving ? ReceiveTestFile(file, kBytes, data, watch) : SendTestFile(file, kBytes, data, watch);
        EXPECT_EQ(copy.failure, TransferFailure::None) << copy.systemError;
        EXPECT_GT(copy.seconds, 0.0);
        ASSERT_GT(reports.size(), 2u) << "during the copy, not only before and after";
        EXPECT_EQ(reports.front(), 0u);
        EXPECT_EQ(reports.back(), kBytes);
        // Strictly rising: no block is reported twice, and the total is not repeated at the end.
        for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_GT(reports[i], reports[i - 1]);
    }
    EXPECT_EQ(data.taken, kBytes) << "the receive read the whole file back";

    reports.clear();
    // The report of 0 makes the size 1, which does not stop the copy; the one after the first
    // block makes it 2, and the next check does.
    watch.stop = [&] { return reports.size() > 1; };
    const CopyOutcome stopped = SendTestFile(file, kBytes, data, watch);
    EXPECT_EQ(stopped.failure, TransferFailure::Stopped);
    EXPECT_EQ(reports.size(), 2u) << "one block, then the stop";
    // Removed by hand, because the folder is listed while the object is still in scope.
    file.Remove();
    EXPECT_TRUE(TestFolders::Entries(folders.Target()).empty());
}

// Only a block or two is ever held, whatever the file's size.
TEST(CtlTransferTest, MemoryStaysFlatWhateverTheSize) {
    TestFolders folders;
    ASSERT_TRUE(folders.DriveMapped()) << "drive N: is not mapped";
    // A file of 64 MiB against 16 MiB of allowed growth: a copy that held the whole file would go
    // over the limit four times.
    constexpr std::uint64_t kLarge = 64ull << 20;
    constexpr SIZE_T kAllowed = 16u << 20;
    PROCESS_MEMORY_COUNTERS before{};
    ASSERT_TRUE(K32GetProcessMemoryInfo(GetCurrentProcess(), &before, sizeof before));
    Event stop;
    const TransferOutcome outcome = RunTransfers(folders.Target(), kLarge, 1, stop.handle, {});
    ASSERT_EQ(outcome.failure, TransferFailure::None) << outcome.systemError;
    PROCESS_MEMORY_COUNTERS after{};
    ASSERT_TRUE(K32GetProcessMemoryInfo(GetCurrentProcess(), &after, sizeof after));
    // The peak of committed memory never falls while the process lives, so the unsigned difference
    // cannot wrap below zero.
    EXPECT_LT(after.PeakPagefileUsage - before.PeakPagefileUsage, kAllowed)
        << "committed at the peak: " << before.PeakPagefileUsage << " before, " << after.PeakPagefileUsage << " after";
    EXPECT_TRUE(TestFolders::Entries(folders.Target()).empty());
}

}  // namespace
