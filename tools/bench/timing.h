#pragma once
// The driver's clocks and its polling: a fine monotonic clock for durations, and milliseconds since
// 1970, the clock that scripts/bench.sh and the wineserver's process times read too.
#include <windows.h>

#include <functional>

namespace bench {

constexpr DWORD kPollMs = 2;
constexpr DWORD kGiveUpMs = 60000;

// Milliseconds on a monotonic clock.
double Now();

// Milliseconds since 1970, with their fraction.
double EpochMs();
double EpochMs(const FILETIME& time);

// Polls every kPollMs until done() or kGiveUpMs; the time it took since start (Now()), or a negative value.
double TimeUntil(const std::function<bool()>& done, double start);

}  // namespace bench
