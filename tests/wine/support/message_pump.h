#pragma once
// Runs this thread's messages, through which windows, timers and the simulator's deliveries reach it.
#include <windows.h>

#include <functional>

// Bounds a wait for something that must happen; a broken build, not a slow machine, reaches it.
constexpr DWORD kPumpCeilingMs = 20000;

// Runs the messages queued now (timers that are due included) and returns.
void PumpQueued();
// Pumps one message at a time until `done` holds or the time is up; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds = kPumpCeilingMs);
// Pumps for a while whatever happens: only for showing that something does not happen meanwhile.
void PumpFor(DWORD milliseconds);
