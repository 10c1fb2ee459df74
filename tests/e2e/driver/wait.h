#pragma once
// Waiting for something another process does, by asking again every kPollMs.
#include <windows.h>

#include <functional>

namespace e2e {

constexpr DWORD kPollMs = 50;

// Asks done() until it says yes or timeoutMs pass; its last answer.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs);

// Waits until the process's window thread first waits for input with nothing queued. A modal dialog
// is shown again at that moment, so a window hidden before it would come back.
bool WaitForIdle(DWORD processId, DWORD timeoutMs);

}  // namespace e2e
