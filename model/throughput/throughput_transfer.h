#pragma once
// The throughput test's copies: a file of incompressible data written to the target with
// write-through and read back past the system cache, each copy timed with the high-resolution
// counter. The file is deleted on every path, a stop included.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/throughput/throughput_summary.h"

struct TransferProgress {
    int pass;  // from 1
    int passes;
    bool receiving;
    std::uint64_t done;
    std::uint64_t total;
};
using ProgressReport = std::function<void(const TransferProgress&)>;

enum class TransferFailure { None, NoMemory, TargetNotWritable, WriteFailed, ReadFailed, DataDiffers, Stopped };

struct TransferOutcome {
    TransferFailure failure = TransferFailure::None;
    DWORD systemError = 0;
    // The test file's path, UTF-8.
    std::string path;
    std::vector<ThroughputPass> passes;
};

// `target` is UTF-8. Stops between blocks once `stopEvent` is signalled.
TransferOutcome RunTransfers(const std::string& target, std::uint64_t bytes, int passes, HANDLE stopEvent,
                             const ProgressReport& progress);
