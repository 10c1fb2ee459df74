#include "tests/e2e/driver/wait.h"

namespace e2e {

bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!done()) {
        if (GetTickCount64() >= deadline) return done();
        Sleep(kPollMs);
    }
    return true;
}

}  // namespace e2e
