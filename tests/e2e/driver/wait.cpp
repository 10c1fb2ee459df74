/*
 * Opens the process for a single WaitForInputIdle call; a timeout and an error both come back as
 * false.
 */
#include "tests/e2e/driver/wait.h"

namespace e2e {

bool WaitForIdle(DWORD processId, DWORD timeoutMs) {
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, processId);
    if (!process) return false;
    const bool idle = WaitForInputIdle(process, timeoutMs) == 0;
    CloseHandle(process);
    return idle;
}

}  // namespace e2e
