#pragma once
// The throughput test's copies: the one way both the NetCheck page and nimbelctl move a test file to
// a target and back and time it. The file moves in blocks, so memory stays flat whatever its size.
// A send writes through to the target and flushes before its time is taken; a receive reads through
// a handle opened after the send, past the system's cache, so its bytes come from the target. Only
// the calls that move the target's bytes are timed, with the high-resolution counter; making the
// data, checking it and the local file's side are not.
//
// Every test file is held for its run by a handle that deletes it when it closes, so a run that ends
// in any way, killed included, leaves nothing where the system or the server honours that; the same
// handle locks the file, so that another run's clean-up of leftovers tells a live file from an
// abandoned one.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/system/file.h"
#include "model/throughput/throughput_summary.h"

enum class TransferFailure { None, NoMemory, TargetNotWritable, WriteFailed, ReadFailed, DataDiffers, Stopped };

// What a copy moves. A send asks for the test file's bytes block by block from the start, a receive
// hands over what it read in the same order. Neither call is timed. On failure both give the system's
// error, or 0 with DataDiffers.
class TransferData {
public:
    virtual ~TransferData() = default;
    virtual bool Fill(std::uint64_t offset, unsigned char* block, DWORD size, TransferFailure& failure,
                      DWORD& error) = 0;
    virtual bool Take(std::uint64_t offset, const unsigned char* block, DWORD size, TransferFailure& failure,
                      DWORD& error) = 0;
};

// Seen by a copy after every block (progress from 0 before the first), and asked between blocks
// whether to stop.
struct CopyWatch {
    std::function<void(std::uint64_t done, std::uint64_t total)> progress;
    std::function<bool()> stop;
};

struct CopyOutcome {
    TransferFailure failure = TransferFailure::None;
    DWORD systemError = 0;
    // The timed calls only; more than 0 for a copy that moved anything.
    double seconds = 0.0;
};

// A test file that this run holds (see above).
class HeldTestFile {
public:
    HeldTestFile() = default;
    ~HeldTestFile() { Remove(); }
    HeldTestFile(const HeldTestFile&) = delete;
    HeldTestFile& operator=(const HeldTestFile&) = delete;

    // Creates the file new: ERROR_SUCCESS, ERROR_FILE_EXISTS when the name is taken, or why not. A
    // writable one is written and read through the holding handle itself (`Held`).
    DWORD Create(const std::wstring& path, bool writable);
    bool IsHeld() const { return holder.IsOpen(); }
    File& Held() { return holder; }
    const std::wstring& Path() const { return path; }
    // Closes the holding handle, which deletes the file, and deletes it where that was ignored.
    void Remove();

private:
    File holder;
    std::wstring path;
};

// One timed copy of `length` bytes to the held file, through a new write-through handle.
CopyOutcome SendTestFile(const HeldTestFile& target, std::uint64_t length, TransferData& data, const CopyWatch& watch);
// One timed copy back, through a new handle opened past the system's cache.
CopyOutcome ReceiveTestFile(const HeldTestFile& target, std::uint64_t length, TransferData& data,
                            const CopyWatch& watch);

// The test file's data as a held local file, written and read through its holding handle: a send
// reads it, a receive writes what came back over it.
class LocalFileData : public TransferData {
public:
    explicit LocalFileData(File& file) : local(file) {}
    bool Fill(std::uint64_t offset, unsigned char* block, DWORD size, TransferFailure& failure, DWORD& error) override;
    bool Take(std::uint64_t offset, const unsigned char* block, DWORD size, TransferFailure& failure,
              DWORD& error) override;

private:
    File& local;
};

// Removes the test files ("Tst" digits ".tmp") in `folder` that no run holds: those a killed or
// crashed run could not delete. A file another run holds is left alone wherever the system shows
// its lock (here, on Windows and its servers, and between Wine prefixes on one machine).
// `folder` is given without the final separator or with it.
void RemoveAbandonedTestFiles(const std::wstring& folder);

// nimbelctl's run: a file of incompressible data, `passes` sends and receives of `bytes` each to a
// new test file in `target` (UTF-8), every receive checked against what was sent. Stops between
// blocks once `stopEvent` is signalled; the file is deleted on every path.
struct TransferProgress {
    int pass;  // from 1
    int passes;
    bool receiving;
    std::uint64_t done;
    std::uint64_t total;
};
using ProgressReport = std::function<void(const TransferProgress&)>;

struct TransferOutcome {
    TransferFailure failure = TransferFailure::None;
    // The system's reason; never 0 for a failure the system reported.
    DWORD systemError = 0;
    // The test file's path, UTF-8.
    std::string path;
    std::vector<ThroughputPass> passes;
};

TransferOutcome RunTransfers(const std::string& target, std::uint64_t bytes, int passes, HANDLE stopEvent,
                             const ProgressReport& progress);
