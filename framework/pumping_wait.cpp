#include "framework/pumping_wait.h"

#include <objbase.h>

bool WaitWhileTakingCalls(HANDLE handle) {
    // COM's modal wait dispatches incoming calls and sent messages but leaves posted ones queued,
    // so no handler of this thread runs again while it waits.
    DWORD index = 0;
    const HRESULT result = CoWaitForMultipleHandles(0, INFINITE, 1, &handle, &index);
    if (result != CO_E_NOTINITIALIZED) return SUCCEEDED(result);
    // Without COM on this thread only sent messages can reach it.
    for (;;) {
        const DWORD woken = MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_SENDMESSAGE);
        if (woken == WAIT_OBJECT_0) return true;
        if (woken != WAIT_OBJECT_0 + 1) return false;
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}
