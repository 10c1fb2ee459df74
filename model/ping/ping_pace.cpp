/*
 * Works out how long to pause by taking the time already spent off the interval.
 */
#include "model/ping/ping_pace.h"

namespace {
constexpr std::int64_t kRequestsPerRun = 4;
}  // namespace

std::uint64_t PauseToKeepPaceMs(std::uint64_t intervalMs, std::uint64_t spentMs) {
    // Compared first because the unsigned difference would wrap: 300 ms spent of 1000 leaves 700,
    // 1200 leaves 0.
    return spentMs < intervalMs ? intervalMs - spentMs : 0;
}

std::uint64_t PagePingPauseMs(bool continuous, std::int64_t requests, std::uint64_t spentMs) {
    if (!continuous && requests < kRequestsPerRun) return 0;
    return PauseToKeepPaceMs(kPingIntervalMs, spentMs);
}
