#include <cstdlib>

#include "framework/system/event.h"
#include "framework/system/text_conversion.h"
#include "model/throughput/throughput_rules.h"
#include "model/throughput/throughput_transfer.h"
#include "pages/netcheck/netcheck_texts.h"
#include "pages/netcheck/throughput_job.h"

namespace {

constexpr int kPasses = 4;
// Far more than two runs of one tick can ever need, yet a bound if every name is taken.
constexpr int kMaxNameDraws = 1000;

void Post(const ThroughputJob& job, UINT message) {
    // The worker never waits for the page; a page that has gone simply gets nothing.
    PostMessageA(job.window, message, 0, 0);
}

// The page's texts are in the ANSI code page.
std::wstring Wide(const std::string& text) {
    return WideFromCodePage(CP_ACP, text.data(), text.size());
}

bool FileExists(const std::string& path) {
    return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Names and creates the local test file: a name is taken when no such file is on the target and the
// local one can be created new. A folder that cannot take the file at all ends the search.
bool CreateTestFile(const std::string& folder, const std::string& target, HeldTestFile& local,
                    TestFilePaths& paths) {
    std::srand(GetTickCount());
    bool hopeless = false;
    const auto claim = [&](const TestFilePaths& drawn) {
        if (hopeless || FileExists(drawn.remote)) return false;
        const DWORD error = local.Create(Wide(drawn.local), true);
        hopeless = error != ERROR_SUCCESS && error != ERROR_FILE_EXISTS;
        return error == ERROR_SUCCESS;
    };
    return ChooseTestFilePaths(folder, target, kMaxNameDraws, [] { return std::rand(); }, claim, paths);
}

// Chunk after chunk until the file has its length; false when a write fails (a full disk, say) or
// the page has gone.
bool WriteTestFile(File& file, int sizeMB, const std::atomic<bool>& abandoned) {
    const std::uint64_t wanted = TestFileLength(sizeMB);
    const std::vector<std::uint8_t>& chunk = TestChunk();
    for (;;) {
        std::uint64_t length = 0;
        if (!file.Length(length)) return false;
        if (length >= wanted) return true;
        if (abandoned || !file.Write(chunk.data(), static_cast<DWORD>(chunk.size()))) return false;
    }
}

// Stopped or done: the bar goes back to 0.
const char* Ready(ThroughputJob& job) {
    job.bytesDone = 0;
    return kReadyStatus;
}

// The test from its new local file up to the last copy; returns the status line it ends with.
const char* RunTest(ThroughputJob& job, HeldTestFile& local, HeldTestFile& remote, const TestFilePaths& paths) {
    const RequestedSize size = ReadRequestedSize(job.sizeText.Get());
    if (size.refusal) {
        job.sizeText.Set(size.shownSize);
        return size.refusal;
    }
    std::uint64_t length = 0;
    if (!WriteTestFile(local.Held(), size.sizeMB, job.abandoned) || !local.Held().Length(length))
        return job.abandoned ? Ready(job) : kCannotCreateStatus;

    LocalFileData data(local.Held());
    // A page that has gone waits for nobody's copy: the worker stops at the next block.
    const CopyWatch watch{[&job](std::uint64_t done, std::uint64_t total) { ReportCopyProgress(job, done, total); },
                          [&job] { return job.abandoned.load(); }};
    RateAverage send;
    RateAverage receive;
    for (int pass = 1; pass <= kPasses; ++pass) {
        if (job.abandoned) return Ready(job);
        job.status.Set(kSendingStatus);
        Post(job, WM_THROUGHPUT_UPDATE);
        if (pass == 1 && remote.Create(Wide(paths.remote), false) != ERROR_SUCCESS) return kTransferFailedStatus;
        CopyOutcome copy = SendTestFile(remote, length, data, watch);
        if (copy.failure == TransferFailure::Stopped) return Ready(job);
        if (copy.failure != TransferFailure::None) return kTransferFailedStatus;
        job.avgSendMbps = send.Add(CopyRateMbps(length, copy.seconds), pass);

        job.status.Set(kReceivingStatus);
        Post(job, WM_THROUGHPUT_UPDATE);
        if (IsSignalled(job.stopEvent) || job.abandoned) return Ready(job);
        copy = ReceiveTestFile(remote, length, data, watch);
        if (copy.failure == TransferFailure::Stopped) return Ready(job);
        if (copy.failure != TransferFailure::None) return kTransferFailedStatus;
        job.avgReceiveMbps = receive.Add(CopyRateMbps(length, copy.seconds), pass);
        Post(job, WM_THROUGHPUT_UPDATE);
        if (IsSignalled(job.stopEvent)) return Ready(job);
    }
    return Ready(job);
}

}  // namespace

void ThroughputWorker(ThroughputJob& job) {
    const char* status = kCannotCreateStatus;
    char folder[MAX_PATH + 1];
    const DWORD folderLength = GetTempPathA(sizeof folder, folder);
    if (folderLength != 0 && folderLength <= MAX_PATH) {
        // What killed runs could not delete goes first, here and on the target.
        RemoveAbandonedTestFiles(Wide(folder));
        RemoveAbandonedTestFiles(Wide(job.target));
        HeldTestFile local;
        HeldTestFile remote;
        TestFilePaths paths;
        if (CreateTestFile(folder, job.target, local, paths)) status = RunTest(job, local, remote, paths);
        // No test file stays behind, whichever way the test ended.
        remote.Remove();
        local.Remove();
    }
    job.status.Set(status);
    Post(job, WM_THROUGHPUT_UPDATE);
    Post(job, WM_THROUGHPUT_DONE);
}

void ReportCopyProgress(ThroughputJob& job, std::uint64_t done, std::uint64_t total) {
    job.totalBytes = static_cast<std::int32_t>(static_cast<std::uint32_t>(total));
    job.bytesDone = static_cast<std::int32_t>(static_cast<std::uint32_t>(done));
    Post(job, WM_THROUGHPUT_UPDATE);
}
