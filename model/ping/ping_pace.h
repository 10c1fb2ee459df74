#pragma once
// The pace of a ping run, as the system's ping keeps it: the next request starts one interval after
// the previous one started, or at once when that one took longer.
#include <cstdint>

constexpr std::uint64_t kPingIntervalMs = 1000;

// The wait before the next request, `spentMs` after the previous one started.
std::uint64_t PauseToKeepPaceMs(std::uint64_t intervalMs, std::uint64_t spentMs);

// The NetCheck page's wait after its `requests`-th request: its four-request run sends them one
// after another as it always has; a continuous run, and any run past its fourth request, keeps the
// pace.
std::uint64_t PagePingPauseMs(bool continuous, std::int64_t requests, std::uint64_t spentMs);
