#pragma once
// Waiting for what another thread or process does, by asking again every kPollMs; for a thread that
// runs no windows of its own (a window's thread waits with PumpUntil instead).
#include <windows.h>

#include <functional>

constexpr DWORD kPollMs = 20;

// Asks done() every pollMs until it says yes or timeoutMs pass; its last answer. A pollMs of 0 only
// yields between questions, for a state that may last a moment only.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs, DWORD pollMs = kPollMs);
