#pragma once
// Runs this thread's messages, through which windows, timers and the simulator's deliveries reach it.
#include <windows.h>

#include <functional>

void PumpFor(DWORD milliseconds);
// Pumps until `done` holds or the time is up; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds);
