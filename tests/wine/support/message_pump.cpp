/*
 * Runs the thread's message queue while waiting for a condition, either draining it before each
 * check or checking again after every single message.
 */
#include "tests/wine/support/message_pump.h"

namespace {

bool DispatchOne() {
    MSG message;
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) return false;
    TranslateMessage(&message);
    DispatchMessageA(&message);
    return true;
}

void WaitForMessages() {
    // Wakes after 10 ms even without a message, since `done` may turn true without one.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
}

}  // namespace

void PumpQueued() {
    while (DispatchOne()) {
    }
}

bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    for (;;) {
        PumpQueued();
        if (done()) return true;
        if (GetTickCount64() >= end) return false;
        WaitForMessages();
    }
}

bool PumpUntilFirst(const std::function<bool()>& done, DWORD milliseconds) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    for (;;) {
        if (done()) return true;
        const bool dispatched = DispatchOne();
        // At the deadline the last dispatched message still gets its check.
        if (GetTickCount64() >= end) return done();
        if (!dispatched) WaitForMessages();
    }
}
