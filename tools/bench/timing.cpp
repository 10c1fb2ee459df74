/*
 * Provides a monotonic clock, whose readings are only good for differences, and a wall clock that
 * can be compared between processes.
 */
#include "tools/bench/timing.h"

namespace bench {
namespace {
constexpr ULONGLONG kTicksPerMs = 10000;
constexpr double kFileTimeEpochMs = 11644473600000.0;  // 1601 to 1970
}  // namespace

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

double EpochMs(const FILETIME& time) {
    // Joins the two halves into a count of 100 ns ticks since 1601: 116444736000000000 ticks make
    // 11644473600000 ms, which the offset brings to 0, the start of 1970.
    const ULONGLONG ticks = (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return static_cast<double>(ticks) / kTicksPerMs - kFileTimeEpochMs;
}

double EpochMs() {
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    return EpochMs(now);
}

double TimeUntil(const std::function<bool()>& done, double start) {
    while (!done()) {
        if (Now() - start > kGiveUpMs) return -1;
        Sleep(kPollMs);
    }
    return Now() - start;
}

}  // namespace bench
