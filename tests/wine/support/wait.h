#pragma once
// Waiting for what another thread or process does, by asking again every kPollMs; for a thread that
// runs no windows of its own (a window's thread waits with PumpUntil instead).
#include <windows.h>

#include <functional>

constexpr DWORD kPollMs = 20;

// Asks done() until it says yes or timeoutMs pass; its last answer.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs);
