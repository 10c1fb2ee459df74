#pragma once
// Waiting for something another process does: WaitUntil (tests/wine/support/wait.h), and the first
// moment the program's window thread waits for input.
#include <windows.h>

#include "tests/wine/support/wait.h"

namespace e2e {

using ::WaitUntil;

// Waits until the process's window thread first waits for input with nothing queued. A modal dialog
// is shown again at that moment, so a window hidden before it would come back.
bool WaitForIdle(DWORD processId, DWORD timeoutMs);

}  // namespace e2e
