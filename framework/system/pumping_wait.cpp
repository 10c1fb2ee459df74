#include "framework/system/pumping_wait.h"

#include <objbase.h>

namespace {

bool InSingleThreadedApartment() {
    APTTYPE type;
    APTTYPEQUALIFIER qualifier;
    return CoGetApartmentType(&type, &qualifier) == S_OK && (type == APTTYPE_STA || type == APTTYPE_MAINSTA);
}

}  // namespace

bool WaitWhileTakingCalls(HANDLE handle) {
    if (InSingleThreadedApartment()) {
        // COM's modal wait dispatches the calls into the apartment and sent messages but leaves
        // posted ones queued, so no handler of this thread runs again while it waits.
        DWORD index = 0;
        return SUCCEEDED(CoWaitForMultipleHandles(0, INFINITE, 1, &handle, &index));
    }
    // Outside one, only sent messages can reach this thread while it waits.
    for (;;) {
        const DWORD woken = MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_SENDMESSAGE);
        if (woken == WAIT_OBJECT_0) return true;
        if (woken != WAIT_OBJECT_0 + 1) return false;
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}
