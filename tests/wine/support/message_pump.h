#pragma once
// Runs this thread's messages, through which windows, timers and the simulator's deliveries reach it.
#include <windows.h>

#include <functional>

// Bounds a wait for something that must happen; a broken build, not a slow machine, reaches it.
constexpr DWORD kPumpCeilingMs = 20000;

// Runs the messages queued now (timers that are due included) and returns.
void PumpQueued();
// Runs what is queued, then asks `done`, and so on until it holds or the time is up; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds = kPumpCeilingMs);
// One message at a time: stops right after the first message after which `done` holds, so that the
// caller sees that moment (the first of several deliveries, say) before anything else runs.
bool PumpUntilFirst(const std::function<bool()>& done, DWORD milliseconds = kPumpCeilingMs);
