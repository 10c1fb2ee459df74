#pragma once
// Waiting for something another process does, by asking again every kPollMs.
#include <windows.h>

#include <functional>

namespace e2e {

constexpr DWORD kPollMs = 50;

// Asks done() until it says yes or timeoutMs pass; its last answer.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs);

}  // namespace e2e
