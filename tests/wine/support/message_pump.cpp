#include "tests/wine/support/message_pump.h"

namespace {

bool DispatchOne() {
    MSG message;
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) return false;
    TranslateMessage(&message);
    DispatchMessageA(&message);
    return true;
}

}  // namespace

void PumpQueued() {
    while (DispatchOne()) {
    }
}

// One message at a time, so the caller sees the first moment `done` holds.
bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    for (;;) {
        if (done()) return true;
        const bool dispatched = DispatchOne();
        if (GetTickCount64() >= end) return done();
        if (!dispatched) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void PumpFor(DWORD milliseconds) {
    PumpQueued();
    PumpUntil([] { return false; }, milliseconds);
}
