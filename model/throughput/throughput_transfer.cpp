/*
 * Measures a network target by writing a test file to it and reading it back, pass after pass.
 * RunTransfers clears old test files, creates one under a random name and keeps it open through
 * HeldTestFile while SendTestFile and ReceiveTestFile open it again for each copy. The bytes come
 * from and go to a TransferData, either a generated stream or a local file, and that work stays
 * outside the timed sections. Stop requests and progress pass through CopyWatch between blocks,
 * and the first failure ends the run.
 */
#include "model/throughput/throughput_transfer.h"

#include <cstring>
#include <memory>

#include "framework/system/event.h"
#include "framework/system/text_conversion.h"
#include "model/throughput/target_path.h"
#include "model/throughput/test_data.h"
#include "model/throughput/throughput_rules.h"

namespace {

// One write or read. A multiple of every sector size, as unbuffered reads need, and large enough
// that the per-call overhead does not count.
constexpr DWORD kBlockBytes = 1 << 20;
// Limits how many names are tried when the drawn ones already exist.
constexpr int kNameAttempts = 100;
// Far beyond any test file's end, so the lock never meets a read or a write.
constexpr DWORD kLockOffsetHigh = 0x40000000;
// Delete sharing is needed because the holder's handle has DELETE access: an open that does not
// share it would fail with a sharing violation.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// MEM_RELEASE requires a size of 0 and the address VirtualAlloc returned, so the pointer must not
// be moved forward while it is owned.
struct Region {
    void operator()(unsigned char* memory) const { VirtualFree(memory, 0, MEM_RELEASE); }
};
// Page-aligned memory, as unbuffered reads need.
using AlignedBlock = std::unique_ptr<unsigned char, Region>;

// The result is null when the memory cannot be had, so callers test it before use.
AlignedBlock AllocateBlock() {
    return AlignedBlock(
        static_cast<unsigned char*>(VirtualAlloc(nullptr, kBlockBytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)));
}

LONGLONG Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// At least one step of the counter: a copy that moved bytes took some time.
double Seconds(LONGLONG ticks) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    // With a counter of 10 MHz, 25000000 ticks are 2.5 seconds and 0 ticks count as 0.0000001, so
    // the result is always above zero and RateMbps has a rate to give.
    return static_cast<double>(ticks > 0 ? ticks : 1) / static_cast<double>(frequency.QuadPart);
}

// The byte at offset 2^62. HeldTestFile::Create and HeldElsewhere must use the same position, or
// one run would not notice the lock of another. Windows allows a lock beyond the end of a file.
OVERLAPPED LockPosition() {
    OVERLAPPED position{};
    position.OffsetHigh = kLockOffsetHigh;
    return position;
}

CopyOutcome Failed(TransferFailure failure, DWORD error) {
    CopyOutcome outcome;
    outcome.failure = failure;
    outcome.systemError = error;
    return outcome;
}

void Report(const CopyWatch& watch, std::uint64_t done, std::uint64_t total) {
    if (watch.progress) watch.progress(done, total);
}

// Both callbacks are optional; without a stop function the copy runs to its end.
bool StopAsked(const CopyWatch& watch) {
    return watch.stop && watch.stop();
}

// Another run holds the file, or it cannot be looked at: either way it is not ours to remove.
bool HeldElsewhere(const std::wstring& path) {
    File file;
    if (!file.Open(path, GENERIC_READ, kShareAll, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL)) return true;
    OVERLAPPED position = LockPosition();
    // Tries the lock that a running test keeps on its file and does not wait for it. Any failure
    // counts as held, so on a server without byte-range locks the file stays where it is.
    if (!LockFileEx(file.Handle(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &position))
        return true;
    position = LockPosition();
    // The lock was only a probe and is given back at once.
    UnlockFileEx(file.Handle(), 0, 1, 0, &position);
    return false;
}

// Callers add their own backslash, so "N:\" becomes "N:" and then "N:\Tst*.tmp".
std::wstring WithoutFinalSeparator(const std::wstring& folder) {
    if (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/')) return folder.substr(0, folder.size() - 1);
    return folder;
}

// nimbelctl's data: the same incompressible stream at every pass, made block by block, and every
// block read back compared with it.
class IncompressibleData : public TransferData {
public:
    // The streams are initialised from the member seed, so seed has to stay declared before them.
    explicit IncompressibleData(std::uint64_t streamSeed)
        : seed(streamSeed), sent(seed), expected(seed), expectedBlock(kBlockBytes) {}

    bool Fill(std::uint64_t offset, unsigned char* block, DWORD size, TransferFailure&, DWORD&) override {
        // Offset 0 marks a new pass and restarts the stream. Other offsets are not sought, so the
        // blocks must come in order and without gaps.
        if (offset == 0) sent = IncompressibleStream(seed);
        sent.Fill(block, size);
        return true;
    }
    bool Take(std::uint64_t offset, const unsigned char* block, DWORD size, TransferFailure& failure,
              DWORD& error) override {
        // The check has its own stream, so it does not depend on how far the sending side has
        // advanced.
        if (offset == 0) expected = IncompressibleStream(seed);
        // The size may not exceed kBlockBytes, the length of expectedBlock, and must be a multiple
        // of 8 except at the end of the file, or the stream would fall out of step with the data.
        expected.Fill(expectedBlock.data(), size);
        if (std::memcmp(block, expectedBlock.data(), size) == 0) return true;
        failure = TransferFailure::DataDiffers;
        error = 0;
        return false;
    }

private:
    std::uint64_t seed;
    IncompressibleStream sent;
    IncompressibleStream expected;
    std::vector<unsigned char> expectedBlock;
};

// The process number goes into the upper half, so two runs started on one machine at the same
// counter value still get different seeds.
std::uint64_t Seed() {
    return static_cast<std::uint64_t>(Now()) ^ (static_cast<std::uint64_t>(GetCurrentProcessId()) << 32);
}

}  // namespace

DWORD HeldTestFile::Create(const std::wstring& newPath, bool writable) {
    // One object holds one file at a time, so an earlier one is given up first.
    Remove();
    // No delete sharing: within one system no other run can remove it while it is held.
    const DWORD access = GENERIC_READ | DELETE | (writable ? GENERIC_WRITE : 0);
    // CREATE_NEW fails when the name exists, so a file of another run is never taken over;
    // RunTransfers answers that error with a new name.
    if (!holder.Open(newPath, access, FILE_SHARE_READ | FILE_SHARE_WRITE, CREATE_NEW,
                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE))
        return LastErrorOr(ERROR_CANNOT_MAKE);
    // Set only after the file was created here. Remove deletes by this path, so a failed Create
    // leaves it nothing to delete.
    path = newPath;
    // A server without byte-range locks still keeps the share mode; the run goes on without the lock.
    OVERLAPPED position = LockPosition();
    LockFileEx(holder.Handle(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &position);
    return ERROR_SUCCESS;
}

void HeldTestFile::Remove() {
    // Closing comes first because it triggers delete-on-close, and because the holder does not
    // share deletion and would block DeleteFileW.
    holder.Close();
    // Where the target ignored delete-on-close.
    if (!path.empty() && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) DeleteFileW(path.c_str());
    // Emptied so that a second call finds no path and cannot delete a file created later under the
    // same name.
    path.clear();
}

CopyOutcome SendTestFile(const HeldTestFile& target, std::uint64_t length, TransferData& data,
                         const CopyWatch& watch) {
    const AlignedBlock block = AllocateBlock();
    if (!block) return Failed(TransferFailure::NoMemory, ERROR_NOT_ENOUGH_MEMORY);
    File writer;
    // Truncating drops the bytes of the previous pass, so what is read back later was written by
    // this send. Write-through keeps the writes from ending in a local cache.
    if (!writer.Open(target.Path(), GENERIC_WRITE, kShareAll, TRUNCATE_EXISTING,
                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH))
        return Failed(TransferFailure::WriteFailed, LastErrorOr(ERROR_WRITE_FAULT));
    Report(watch, 0, length);
    LONGLONG timed = 0;
    for (std::uint64_t done = 0; done < length;) {
        if (StopAsked(watch)) return Failed(TransferFailure::Stopped, 0);
        // A length of 2500000 gives two blocks of 1048576 bytes and a last one of 402848.
        const DWORD size = static_cast<DWORD>(length - done < kBlockBytes ? length - done : kBlockBytes);
        CopyOutcome refused;
        // The data source fills in its own failure and error code, which are passed on unchanged.
        if (!data.Fill(done, block.get(), size, refused.failure, refused.systemError)) return refused;
        // The clock starts after the block is filled, so making or loading the data does not lower
        // the rate.
        const LONGLONG begin = Now();
        const bool written = writer.Write(block.get(), size);
        timed += Now() - begin;
        if (!written) return Failed(TransferFailure::WriteFailed, LastErrorOr(ERROR_WRITE_FAULT));
        done += size;
        Report(watch, done, length);
    }
    // The copy counts only once its bytes are on the target.
    const LONGLONG begin = Now();
    const bool flushed = writer.Flush();
    timed += Now() - begin;
    if (!flushed) return Failed(TransferFailure::WriteFailed, LastErrorOr(ERROR_WRITE_FAULT));
    CopyOutcome outcome;
    outcome.seconds = Seconds(timed);
    return outcome;
}

// Unbuffered reads ask for whole blocks; the last one returns what is left of the file.
CopyOutcome ReceiveTestFile(const HeldTestFile& target, std::uint64_t length, TransferData& data,
                            const CopyWatch& watch) {
    const AlignedBlock block = AllocateBlock();
    if (!block) return Failed(TransferFailure::NoMemory, ERROR_NOT_ENOUGH_MEMORY);
    // Opened after the send: a client that caches drops what it kept when the file is opened again.
    File reader;
    // Without buffering the reads bypass the system's file cache, so the time is not that of local
    // memory. In return the address, offset and length of each read must fit the sector size.
    if (!reader.Open(target.Path(), GENERIC_READ, kShareAll, OPEN_EXISTING,
                     FILE_FLAG_NO_BUFFERING | FILE_FLAG_SEQUENTIAL_SCAN))
        return Failed(TransferFailure::ReadFailed, LastErrorOr(ERROR_READ_FAULT));
    Report(watch, 0, length);
    LONGLONG timed = 0;
    for (std::uint64_t done = 0; done < length;) {
        if (StopAsked(watch)) return Failed(TransferFailure::Stopped, 0);
        DWORD read = 0;
        const LONGLONG begin = Now();
        // The full block size is asked for even at the end, where only the remainder arrives:
        // 402848 bytes for the third read of 2500000.
        const bool ok = reader.Read(block.get(), kBlockBytes, read);
        timed += Now() - begin;
        if (!ok) return Failed(TransferFailure::ReadFailed, LastErrorOr(ERROR_READ_FAULT));
        // Nothing read means the file ended before the expected length, and more than the
        // remainder means it is longer than what was sent. The test also keeps length - done from
        // wrapping below zero.
        if (read == 0 || read > length - done) return Failed(TransferFailure::ReadFailed, ERROR_HANDLE_EOF);
        CopyOutcome refused;
        // Comparing or storing the block happens after the clock was read, so it does not count as
        // network time.
        if (!data.Take(done, block.get(), read, refused.failure, refused.systemError)) return refused;
        done += read;
        Report(watch, done, length);
    }
    CopyOutcome outcome;
    outcome.seconds = Seconds(timed);
    return outcome;
}

bool LocalFileData::Fill(std::uint64_t offset, unsigned char* block, DWORD size, TransferFailure& failure,
                         DWORD& error) {
    DWORD read = 0;
    // The offset is given with each call, so a new pass begins at 0 without rewinding the file.
    const bool ok = local.ReadAt(offset, block, size, read);
    if (ok && read == size) return true;
    failure = TransferFailure::ReadFailed;
    // A short read is a successful call and sets no error of its own, so it is reported as the end
    // of the file and not with a stale code.
    error = ok ? ERROR_HANDLE_EOF : LastErrorOr(ERROR_READ_FAULT);
    return false;
}

bool LocalFileData::Take(std::uint64_t offset, const unsigned char* block, DWORD size, TransferFailure& failure,
                         DWORD& error) {
    // Stores the received block at the offset it had in the target file.
    if (local.WriteAt(offset, block, size)) return true;
    failure = TransferFailure::WriteFailed;
    error = LastErrorOr(ERROR_WRITE_FAULT);
    return false;
}

void RemoveAbandonedTestFiles(const std::wstring& folder) {
    const std::wstring base = WithoutFinalSeparator(folder);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((base + L"\\Tst*.tmp").c_str(), &found);
    // No match and a folder that cannot be listed are treated alike: there is nothing to clean up.
    if (search == INVALID_HANDLE_VALUE) return;
    std::vector<std::wstring> candidates;
    // FindFirstFileW has already delivered the first entry, so the test for more comes at the end.
    do {
        // The search pattern also lets through names such as "Tst_old.tmp"; only digits between
        // "Tst" and ".tmp" qualify.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsTestFileName(Utf8FromWide(found.cFileName)))
            candidates.push_back(base + L"\\" + found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // Deleting begins after the search is closed, so the listing does not change while it is being
    // read.
    for (const std::wstring& candidate : candidates)
        if (!HeldElsewhere(candidate)) DeleteFileW(candidate.c_str());
}

TransferOutcome RunTransfers(const std::string& target, std::uint64_t bytes, int passes, HANDLE stopEvent,
                             const ProgressReport& progress) {
    TransferOutcome outcome;
    RemoveAbandonedTestFiles(WideFromUtf8(target));
    std::uint64_t seed = Seed();
    HeldTestFile file;
    // Starts as the one error that asks for another try, so the loop runs at least once.
    DWORD error = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < kNameAttempts && error == ERROR_FILE_EXISTS; ++attempt) {
        // Gives a number from 0 to 999999, taken from bit 16 upwards because the lowest bits of
        // the generator in the next line repeat after short periods.
        const auto number = static_cast<unsigned>((seed >> 16) % 1000000);
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        outcome.path = TestFilePath(target, number);
        // The holder needs no write access, since SendTestFile opens its own writer. An error
        // other than an existing name ends the loop at once, as a new name would not cure it.
        error = file.Create(WideFromUtf8(outcome.path), false);
    }
    if (error != ERROR_SUCCESS) {
        outcome.failure = TransferFailure::TargetNotWritable;
        outcome.systemError = error;
        return outcome;
    }
    IncompressibleData data(seed);
    for (int pass = 1; pass <= passes; ++pass) {
        ThroughputPass measured;
        measured.bytes = bytes;
        bool receiving = false;
        // The callback refers to receiving itself, not to a copy, so the change below turns the
        // same watch from sending to receiving.
        const CopyWatch watch{[&](std::uint64_t done, std::uint64_t total) {
                                  if (progress) progress({pass, passes, receiving, done, total});
                              },
                              [stopEvent] { return IsSignalled(stopEvent); }};
        CopyOutcome copy = SendTestFile(file, bytes, data, watch);
        measured.sendSeconds = copy.seconds;
        // The file is read back only after a complete send; otherwise the send's failure is what
        // gets reported.
        if (copy.failure == TransferFailure::None) {
            receiving = true;
            copy = ReceiveTestFile(file, bytes, data, watch);
            measured.receiveSeconds = copy.seconds;
        }
        if (copy.failure != TransferFailure::None) {
            // The broken pass is left out, while the passes completed before it remain in the
            // outcome.
            outcome.failure = copy.failure;
            outcome.systemError = copy.systemError;
            break;
        }
        outcome.passes.push_back(measured);
    }
    // Reached after success, failure and stop alike, so the test file does not stay on the target
    // until the object goes out of scope.
    file.Remove();
    return outcome;
}
