// The throughput worker with a stand-in for the page, copying to a folder of the mapped drive N:
// and back: its status, rates and messages on every way it ends, its progress during the copies, and
// the files it leaves (none), removes (those no run holds) and keeps (those another run holds).
#include "pages/netcheck/throughput_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/system/event.h"
#include "framework/system/file.h"
#include "framework/system/worker_thread.h"
#include "model/throughput/throughput_rules.h"
#include "model/throughput/throughput_transfer.h"
#include "pages/netcheck/netcheck_texts.h"
#include "tests/wine/netcheck/posted_messages.h"
#include "tests/wine/support/test_folders.h"

namespace {

constexpr DWORD kRunTimeoutMs = 60000;
using Files = std::vector<std::string>;

Files Sorted(Files names) {
    std::sort(names.begin(), names.end());
    return names;
}

class ThroughputWorkerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folders.DriveMapped()) << "no drive N: (the netcheck_drive test fixture maps it)";
        job.window = messages.Window();
        job.stopEvent = stop.Handle();
        job.target = folders.Target();
        job.sizeText.Set("1");
    }
    // Runs one worker to its end; the updates counted when the end arrived.
    void Run(ThroughputJob& run) {
        WorkerThread worker;
        ASSERT_TRUE(worker.Start([&run] { ThroughputWorker(run); }));
        EXPECT_TRUE(messages.WaitFor(WM_THROUGHPUT_DONE, 1, kRunTimeoutMs));
        worker.Join();
        EXPECT_EQ(messages.Count(WM_THROUGHPUT_DONE), 1);
        EXPECT_EQ(updatesAtDone, messages.Count(WM_THROUGHPUT_UPDATE)) << "nothing after the end";
    }
    void Run() { Run(job); }
    void ExpectNoFileLeft() {
        EXPECT_EQ(TestFolders::TestFiles(folders.Temp()), Files{}) << "in the temporary folder";
        EXPECT_EQ(TestFolders::TestFiles(folders.Target()), Files{}) << "on the target";
    }

    TestFolders folders;
    int updatesAtDone = -1;
    // Runs on this thread as each update arrives.
    std::function<void()> onUpdate;
    PostedMessages messages{[this](UINT message) {
        if (message == WM_THROUGHPUT_DONE) updatesAtDone = messages.Count(WM_THROUGHPUT_UPDATE);
        if (message == WM_THROUGHPUT_UPDATE && onUpdate) onUpdate();
    }};
    Event stop;
    ThroughputJob job;
};

TEST_F(ThroughputWorkerTest, FourPassesEndReadyWithBothAveragesAndNoFileLeft) {
    Run();
    EXPECT_EQ(job.status.Get(), kReadyStatus);
    EXPECT_GT(job.avgSendMbps, 0.0f);
    EXPECT_GT(job.avgReceiveMbps, 0.0f);
    EXPECT_EQ(job.bytesDone, 0);
    EXPECT_EQ(job.sizeText.Get(), "1");
    // Sending, receiving and the rates of four passes, then the end (the system may add progress).
    EXPECT_GE(messages.Count(WM_THROUGHPUT_UPDATE), 13);
    ExpectNoFileLeft();
}

// The target is used as typed: a final backslash makes a doubled one, which the system accepts.
TEST_F(ThroughputWorkerTest, ATargetEndingInABackslash) {
    job.target = folders.Target() + "\\";
    Run();
    EXPECT_EQ(job.status.Get(), kReadyStatus);
    ExpectNoFileLeft();
}

struct SizeCase {
    const char* name;
    const char* typed;
    const char* status;
    const char* shown;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class RefusedSizeTest : public ThroughputWorkerTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(RefusedSizeTest, CopiesNothingAndLeavesNoFile) {
    job.sizeText.Set(GetParam().typed);
    Run();
    EXPECT_EQ(job.status.Get(), GetParam().status);
    EXPECT_EQ(job.sizeText.Get(), GetParam().shown);
    EXPECT_EQ(messages.Count(WM_THROUGHPUT_UPDATE), 1);
    EXPECT_EQ(job.avgSendMbps, 0.0f);
    ExpectNoFileLeft();
}

INSTANTIATE_TEST_SUITE_P(Sizes, RefusedSizeTest, testing::Values(
    SizeCase{"Twelve", "12", kTooLargeStatus, "11"},
    SizeCase{"Zero", "0", kTooSmallStatus, "1"},
    SizeCase{"Negative", "-4", kTooSmallStatus, "1"},
    SizeCase{"NoDigits", "many", kTooSmallStatus, "1"},
    // Too large however it is written: no wrap to a small size or below 1.
    SizeCase{"TwoToThe31", "2147483648", kTooLargeStatus, "11"},
    SizeCase{"TwoToThe32PlusOne", "4294967297", kTooLargeStatus, "11"},
    SizeCase{"ThirtyDigits", "123456789012345678901234567890", kTooLargeStatus, "11"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(ThroughputWorkerTest, AMissingTargetFailsTheFirstSendAndTheLocalFileGoes) {
    job.target = folders.Target() + "\\missing\\folder";
    Run();
    EXPECT_EQ(job.status.Get(), kTransferFailedStatus);
    EXPECT_EQ(job.avgSendMbps, 0.0f);
    ExpectNoFileLeft();
}

// Raised before the run, the stop is seen at the first poll, after the first send.
TEST_F(ThroughputWorkerTest, StopSeenAfterTheFirstSendRemovesBothFiles) {
    stop.Set();
    Run();
    EXPECT_EQ(job.status.Get(), kReadyStatus);
    EXPECT_GT(job.avgSendMbps, 0.0f);
    EXPECT_EQ(job.avgReceiveMbps, 0.0f) << "nothing received";
    EXPECT_EQ(job.bytesDone, 0);
    // Sending, the send's progress, receiving, then the end.
    EXPECT_GE(messages.Count(WM_THROUGHPUT_UPDATE), 3);
    ExpectNoFileLeft();
}

// The local and the remote file never share a name, so a target that holds the temporary folder's
// files works like any other.
TEST_F(ThroughputWorkerTest, ATargetThatIsTheTemporaryFolder) {
    job.target = folders.Temp();
    Run();
    EXPECT_EQ(job.status.Get(), kReadyStatus);
    EXPECT_GT(job.avgReceiveMbps, 0.0f);
    ExpectNoFileLeft();
}

// What a killed run could not delete goes at the next run, here and on the target; a file another
// run holds stays, and so does everything that is no test file.
TEST_F(ThroughputWorkerTest, RemovesTheFilesNoRunHoldsAndNoOthers) {
    const auto make = [](const std::string& path) {
        File file;
        EXPECT_TRUE(file.CreateForWriting(path)) << path;
        EXPECT_TRUE(file.Write("left", 4)) << path;
    };
    for (const std::string& folder : {folders.Temp(), folders.Target()}) {
        make(folder + "\\Tst40001.tmp");
        make(folder + "\\Tst40002.TMP");
        make(folder + "\\Tst4000x.tmp");
        make(folder + "\\notes.tmp");
    }
    HeldTestFile held;
    const std::string heldPath = folders.Target() + "\\Tst40003.tmp";
    ASSERT_EQ(held.Create(std::wstring(heldPath.begin(), heldPath.end()), false), static_cast<DWORD>(ERROR_SUCCESS));
    Run();
    EXPECT_EQ(job.status.Get(), kReadyStatus);
    EXPECT_EQ(Sorted(TestFolders::Entries(folders.Temp())), (Files{"Tst4000x.tmp", "notes.tmp"}));
    EXPECT_EQ(Sorted(TestFolders::Entries(folders.Target())), (Files{"Tst40003.tmp", "Tst4000x.tmp", "notes.tmp"}));
    held.Remove();
    EXPECT_EQ(Sorted(TestFolders::Entries(folders.Target())), (Files{"Tst4000x.tmp", "notes.tmp"}))
        << "the held file goes with its run";
}

// The bar moves during the copies; as when the page goes then, the worker stops (at the next block),
// the files go and the end is still posted.
TEST_F(ThroughputWorkerTest, ProgressMovesDuringTheCopiesAndAnAbandonedRunEnds) {
    job.sizeText.Set("11");
    int percentSeen = 0;
    onUpdate = [&] {
        const int percent = ProgressPercent(job.bytesDone, job.totalBytes);
        if (percent > 0 && percentSeen == 0) job.abandoned = true;
        if (percent > percentSeen) percentSeen = percent;
    };
    Run();
    EXPECT_GT(percentSeen, 0) << "the bar moved";
    EXPECT_EQ(job.status.Get(), kReadyStatus);
    EXPECT_EQ(job.bytesDone, 0);
    ExpectNoFileLeft();
}

TEST_F(ThroughputWorkerTest, NoTemporaryFolderMeansNoTestFile) {
    SetEnvironmentVariableA("TMP", (folders.Temp() + "\\missing").c_str());
    SetEnvironmentVariableA("TEMP", (folders.Temp() + "\\missing").c_str());
    Run();
    EXPECT_EQ(job.status.Get(), kCannotCreateStatus);
    EXPECT_EQ(messages.Count(WM_THROUGHPUT_UPDATE), 1);
    ExpectNoFileLeft();
}

// As when the page goes during the run: no copy begins, the file goes, the end is still posted.
TEST_F(ThroughputWorkerTest, AnAbandonedRunCopiesNothingAndLeavesNoFile) {
    job.sizeText.Set("11");
    job.abandoned = true;
    Run();
    EXPECT_EQ(job.status.Get(), kReadyStatus);
    EXPECT_EQ(job.avgSendMbps, 0.0f);
    ExpectNoFileLeft();
}

TEST_F(ThroughputWorkerTest, TwoRunsAtOnceToOneTargetKeepApart) {
    ThroughputJob other;
    other.window = messages.Window();
    other.stopEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    other.target = job.target;
    other.sizeText.Set("1");
    {
        WorkerThread first;
        WorkerThread second;
        ASSERT_TRUE(first.Start([this] { ThroughputWorker(job); }));
        ASSERT_TRUE(second.Start([&other] { ThroughputWorker(other); }));
        EXPECT_TRUE(messages.WaitFor(WM_THROUGHPUT_DONE, 2, kRunTimeoutMs));
    }
    CloseHandle(other.stopEvent);
    EXPECT_EQ(job.status.Get(), kReadyStatus);
    EXPECT_EQ(other.status.Get(), kReadyStatus);
    ExpectNoFileLeft();
}

TEST(CopyProgressTest, RecordsTheLowPartsAndPostsAnUpdate) {
    PostedMessages messages;
    ThroughputJob job;
    job.window = messages.Window();
    const std::uint64_t total = 0x100000000ULL + 11300000;
    ReportCopyProgress(job, 0x100000000ULL + 5650000, total);
    EXPECT_EQ(job.totalBytes, 11300000);
    EXPECT_EQ(job.bytesDone, 5650000);
    EXPECT_TRUE(messages.WaitFor(WM_THROUGHPUT_UPDATE, 1, kRunTimeoutMs));
    ReportCopyProgress(job, total, total);
    EXPECT_EQ(job.bytesDone, 11300000);
    EXPECT_TRUE(messages.WaitFor(WM_THROUGHPUT_UPDATE, 2, kRunTimeoutMs));
}

}  // namespace
