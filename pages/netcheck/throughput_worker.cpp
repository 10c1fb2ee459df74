#include <cstdlib>

#include "framework/system/event.h"
#include "framework/system/file.h"
#include "pages/netcheck/netcheck_texts.h"
#include "pages/netcheck/throughput_job.h"
#include "model/throughput/throughput_rules.h"

namespace {

constexpr int kPasses = 4;
// Far more than two runs of one tick can ever need, yet a bound if every name is taken.
constexpr int kMaxNameDraws = 1000;

void Post(const ThroughputJob& job, UINT message) {
    // The worker never waits for the page; a page that has gone simply gets nothing.
    PostMessageA(job.window, message, 0, 0);
}

bool FileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Names and creates the local test file: a name is taken when no such file is on the target and the
// local one can be created new.
bool CreateTestFile(const std::string& target, File& local, TestFilePaths& paths) {
    char folder[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof folder, folder);
    if (length == 0 || length > MAX_PATH) return false;
    std::srand(GetTickCount());
    const auto claim = [&local](const TestFilePaths& drawn) {
        return !FileExists(drawn.remote) && local.CreateForWriting(drawn.local, File::Existing::Refuse);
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

// One timed copy; its rate in Mbps, or false when the copy failed.
bool TimedCopy(ThroughputJob& job, const std::string& from, const std::string& to, std::uint32_t length,
               float& rate) {
    const DWORD before = GetTickCount();
    if (!CopyFileExA(from.c_str(), to.c_str(), CopyProgress, &job, nullptr, 0)) return false;
    rate = CopyRateMbps(length, ElapsedMs(before, GetTickCount()));
    return true;
}

// Stopped or done: the bar goes back to 0.
const char* Ready(ThroughputJob& job) {
    job.bytesDone = 0;
    return kReadyStatus;
}

// The test from its new local file up to its clean-up; returns the status line it ends with.
const char* RunTest(ThroughputJob& job, File& local, const TestFilePaths& paths) {
    const RequestedSize size = ReadRequestedSize(job.sizeText.Get());
    if (size.refusal) {
        job.sizeText.Set(size.shownSize);
        return size.refusal;
    }
    std::uint64_t fileLength = 0;
    if (!WriteTestFile(local, size.sizeMB, job.abandoned) || !local.Length(fileLength))
        return job.abandoned ? Ready(job) : kCannotCreateStatus;
    local.Close();
    const auto length = static_cast<std::uint32_t>(fileLength);

    RateAverage send;
    RateAverage receive;
    for (int pass = 1; pass <= kPasses; ++pass) {
        if (job.abandoned) return Ready(job);
        job.status.Set(kSendingStatus);
        Post(job, WM_THROUGHPUT_UPDATE);
        float rate = 0.0f;
        if (!TimedCopy(job, paths.local, paths.remote, length, rate)) return kTransferFailedStatus;
        job.avgSendMbps = send.Add(rate, pass);

        job.status.Set(kReceivingStatus);
        Post(job, WM_THROUGHPUT_UPDATE);
        if (IsSignalled(job.stopEvent) || job.abandoned) return Ready(job);
        if (!TimedCopy(job, paths.remote, paths.local, length, rate)) return kTransferFailedStatus;
        job.avgReceiveMbps = receive.Add(rate, pass);
        Post(job, WM_THROUGHPUT_UPDATE);
        if (IsSignalled(job.stopEvent)) return Ready(job);
    }
    return Ready(job);
}

}  // namespace

void ThroughputWorker(ThroughputJob& job) {
    TestFilePaths paths;
    const char* status = kCannotCreateStatus;
    File local;
    if (CreateTestFile(job.target, local, paths)) {
        status = RunTest(job, local, paths);
        local.Close();
        // No test file stays behind, whichever way the test ended: the names were free when drawn.
        DeleteFileA(paths.local.c_str());
        DeleteFileA(paths.remote.c_str());
    }
    job.status.Set(status);
    Post(job, WM_THROUGHPUT_UPDATE);
    Post(job, WM_THROUGHPUT_DONE);
}

DWORD CALLBACK CopyProgress(LARGE_INTEGER totalFileSize, LARGE_INTEGER totalBytesTransferred, LARGE_INTEGER,
                            LARGE_INTEGER, DWORD, DWORD, HANDLE, HANDLE, LPVOID data) {
    auto& job = *static_cast<ThroughputJob*>(data);
    job.totalBytes = static_cast<std::int32_t>(totalFileSize.LowPart);
    job.bytesDone = static_cast<std::int32_t>(totalBytesTransferred.LowPart);
    Post(job, WM_THROUGHPUT_UPDATE);
    return PROGRESS_CONTINUE;
}
