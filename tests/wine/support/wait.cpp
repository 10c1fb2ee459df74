/*
 * Polls a condition, asking it one last time once the deadline has passed.
 */
#include "tests/wine/support/wait.h"

bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!done()) {
        if (GetTickCount64() >= deadline) return done();
        Sleep(kPollMs);
    }
    return true;
}
