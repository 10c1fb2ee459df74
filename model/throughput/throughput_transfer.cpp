#include "model/throughput/throughput_transfer.h"

#include <cstring>
#include <memory>

#include "model/throughput/target_path.h"
#include "model/throughput/test_data.h"
#include "framework/system/text_conversion.h"

namespace {

// One write or read. A multiple of every sector size, as unbuffered reads need, and large
// enough that the per-call overhead does not count.
constexpr DWORD kBlockBytes = 1 << 20;
constexpr int kNameAttempts = 100;

struct Region {
    void operator()(unsigned char* memory) const { VirtualFree(memory, 0, MEM_RELEASE); }
};
// Page-aligned memory, as unbuffered reads need.
using AlignedBuffer = std::unique_ptr<unsigned char, Region>;

AlignedBuffer Allocate(std::uint64_t bytes) {
    return AlignedBuffer(static_cast<unsigned char*>(
        VirtualAlloc(nullptr, static_cast<SIZE_T>(bytes), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)));
}

struct Handle {
    HANDLE handle = INVALID_HANDLE_VALUE;
    ~Handle() {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
    void Close() {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
    }
};

std::uint64_t Seed() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<std::uint64_t>(now.QuadPart) ^ (static_cast<std::uint64_t>(GetCurrentProcessId()) << 32);
}

double Seconds(LONGLONG ticks) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

LONGLONG Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

class Transfer {
public:
    Transfer(std::uint64_t fileBytes, int passCount, HANDLE stop, const ProgressReport& report)
        : bytes(fileBytes), passes(passCount), stopEvent(stop), progress(report) {}
    ~Transfer() { RemoveFile(); }

    TransferOutcome Run(const std::string& target);

private:
    bool CreateTestFile(const std::string& target);
    bool Send(int pass, double& seconds);
    bool Receive(int pass, double& seconds);
    bool StopAsked() const { return WaitForSingleObject(stopEvent, 0) == WAIT_OBJECT_0; }
    // Records why the step failed; false, for the step to return.
    bool Fail(TransferFailure failure, DWORD error) {
        outcome.failure = failure;
        outcome.systemError = error;
        return false;
    }
    void Report(int pass, bool receiving, std::uint64_t done) {
        if (progress) progress({pass, passes, receiving, done, bytes});
    }
    void RemoveFile();

    std::uint64_t bytes;
    int passes;
    HANDLE stopEvent;
    const ProgressReport& progress;
    TransferOutcome outcome;
    std::wstring widePath;
    Handle writer;
    Handle reader;
    AlignedBuffer data;
    AlignedBuffer block;
};

// Created new, never over a file that is there, and deleted when the last handle closes, so not
// even a killed process leaves it behind on a server that honours that.
bool Transfer::CreateTestFile(const std::string& target) {
    std::uint64_t seed = Seed();
    DWORD error = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < kNameAttempts && error == ERROR_FILE_EXISTS; ++attempt) {
        const auto number = static_cast<unsigned>((seed >> 16) % 1000000);
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        outcome.path = TestFilePath(target, number);
        widePath = WideFromUtf8(outcome.path);
        writer.handle = CreateFileW(widePath.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                    nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        error = writer.handle == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    }
    if (error != ERROR_SUCCESS) {
        widePath.clear();
        return Fail(TransferFailure::TargetNotWritable, error);
    }
    reader.handle = CreateFileW(widePath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_NO_BUFFERING | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (reader.handle == INVALID_HANDLE_VALUE) return Fail(TransferFailure::ReadFailed, GetLastError());
    return true;
}

bool Transfer::Send(int pass, double& seconds) {
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(writer.handle, start, nullptr, FILE_BEGIN))
        return Fail(TransferFailure::WriteFailed, GetLastError());
    Report(pass, false, 0);
    const LONGLONG begin = Now();
    for (std::uint64_t done = 0; done < bytes;) {
        if (StopAsked()) return Fail(TransferFailure::Stopped, 0);
        const DWORD size = static_cast<DWORD>(bytes - done < kBlockBytes ? bytes - done : kBlockBytes);
        DWORD written = 0;
        if (!WriteFile(writer.handle, data.get() + done, size, &written, nullptr) || written != size)
            return Fail(TransferFailure::WriteFailed, GetLastError());
        done += written;
        Report(pass, false, done);
    }
    if (!FlushFileBuffers(writer.handle)) return Fail(TransferFailure::WriteFailed, GetLastError());
    seconds = Seconds(Now() - begin);
    return true;
}

// Reads in whole blocks, as unbuffered reads must; the last one returns what is left of the file.
bool Transfer::Receive(int pass, double& seconds) {
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(reader.handle, start, nullptr, FILE_BEGIN))
        return Fail(TransferFailure::ReadFailed, GetLastError());
    Report(pass, true, 0);
    const LONGLONG begin = Now();
    std::uint64_t done = 0;
    while (done < bytes) {
        if (StopAsked()) return Fail(TransferFailure::Stopped, 0);
        DWORD read = 0;
        if (!ReadFile(reader.handle, block.get(), kBlockBytes, &read, nullptr))
            return Fail(TransferFailure::ReadFailed, GetLastError());
        if (read == 0 || read > bytes - done) return Fail(TransferFailure::ReadFailed, ERROR_HANDLE_EOF);
        if (std::memcmp(block.get(), data.get() + done, read) != 0) return Fail(TransferFailure::DataDiffers, 0);
        done += read;
        Report(pass, true, done);
    }
    seconds = Seconds(Now() - begin);
    return true;
}

void Transfer::RemoveFile() {
    reader.Close();
    writer.Close();
    // Where the target ignored delete-on-close.
    if (!widePath.empty() && GetFileAttributesW(widePath.c_str()) != INVALID_FILE_ATTRIBUTES)
        DeleteFileW(widePath.c_str());
    widePath.clear();
}

TransferOutcome Transfer::Run(const std::string& target) {
    data = Allocate(bytes ? bytes : 1);
    block = Allocate(kBlockBytes);
    if (!data || !block) {
        Fail(TransferFailure::NoMemory, ERROR_NOT_ENOUGH_MEMORY);
        return outcome;
    }
    FillIncompressible(data.get(), static_cast<std::size_t>(bytes), Seed());
    if (!CreateTestFile(target)) return outcome;
    for (int pass = 1; pass <= passes; ++pass) {
        ThroughputPass measured;
        measured.bytes = bytes;
        if (!Send(pass, measured.sendSeconds) || !Receive(pass, measured.receiveSeconds)) break;
        outcome.passes.push_back(measured);
    }
    RemoveFile();
    return outcome;
}

}  // namespace

TransferOutcome RunTransfers(const std::string& target, std::uint64_t bytes, int passes, HANDLE stopEvent,
                             const ProgressReport& progress) {
    return Transfer(bytes, passes, stopEvent, progress).Run(target);
}
