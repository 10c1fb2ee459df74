#pragma once
// What the NetCheck page and its throughput worker share. The page writes it only while no worker
// runs, except `abandoned`; the worker reports every change with WM_THROUGHPUT_UPDATE.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "framework/system/shared_text.h"

constexpr UINT WM_THROUGHPUT_UPDATE = WM_USER + 103;
constexpr UINT WM_THROUGHPUT_DONE = WM_USER + 104;

struct ThroughputJob {
    SharedText sizeText;
    std::string target;
    SharedText status;
    std::atomic<std::int32_t> totalBytes{0};
    std::atomic<std::int32_t> bytesDone{0};
    std::atomic<float> avgSendMbps{0.0f};
    std::atomic<float> avgReceiveMbps{0.0f};
    HWND window = nullptr;
    HANDLE stopEvent = nullptr;
    // Set when the page goes: the worker stops writing or copying at the next block, removes its
    // files and ends.
    std::atomic<bool> abandoned{false};
};

// One throughput test on the worker's thread. Every way it ends removes both test files and posts
// one WM_THROUGHPUT_UPDATE, then one WM_THROUGHPUT_DONE.
void ThroughputWorker(ThroughputJob& job);

// The progress of each copy, after every block: records the file's size and the bytes moved so far
// (their low 32 bits) and posts an update.
void ReportCopyProgress(ThroughputJob& job, std::uint64_t done, std::uint64_t total);
