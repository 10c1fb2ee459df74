// The throughput worker with a stand-in for the page, copying to a folder of the mapped drive N:
// and back: its status, rates and messages on every way it ends, and the files it leaves (none).
#include "pages/netcheck/throughput_job.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/system/event.h"
#include "framework/system/worker_thread.h"
#include "model/throughput/throughput_rules.h"
#include "pages/netcheck/netcheck_texts.h"
#include "tests/wine/netcheck/posted_messages.h"
#include "tests/wine/support/test_folders.h"

namespace {

constexpr DWORD kRunTimeoutMs = 60000;
using Files = std::vector<std::string>;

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
    PostedMessages messages{[this](UINT message) {
        if (message == WM_THROUGHPUT_DONE) updatesAtDone = messages.Count(WM_THROUGHPUT_UPDATE);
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
    SizeCase{"NoDigits", "many", kTooSmallStatus, "1"}),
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
    // Sending, receiving, then the end.
    EXPECT_EQ(messages.Count(WM_THROUGHPUT_UPDATE), 3);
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

// Wine copies without calling the progress routine, so it is called here as the system would.
TEST(CopyProgressTest, RecordsTheLowPartsPostsAnUpdateAndLetsTheCopyGoOn) {
    PostedMessages messages;
    ThroughputJob job;
    job.window = messages.Window();
    LARGE_INTEGER total, transferred, zero{};
    total.QuadPart = 0x100000000LL + 11300000;
    transferred.QuadPart = 0x100000000LL + 5650000;
    const DWORD answer = CopyProgress(total, transferred, zero, zero, 1, CALLBACK_CHUNK_FINISHED, nullptr,
                                      nullptr, &job);
    EXPECT_EQ(answer, static_cast<DWORD>(PROGRESS_CONTINUE));
    EXPECT_EQ(job.totalBytes, 11300000);
    EXPECT_EQ(job.bytesDone, 5650000);
    EXPECT_TRUE(messages.WaitFor(WM_THROUGHPUT_UPDATE, 1, kRunTimeoutMs));
    CopyProgress(total, total, zero, zero, 1, CALLBACK_STREAM_SWITCH, nullptr, nullptr, &job);
    EXPECT_EQ(job.bytesDone, 11300000) << "whatever the reason given";
    EXPECT_TRUE(messages.WaitFor(WM_THROUGHPUT_UPDATE, 2, kRunTimeoutMs));
}

}  // namespace
