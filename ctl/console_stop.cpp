#include "ctl/console_stop.h"

namespace {
// The system ends the process soon after a close, log-off or shut-down handler returns; this is
// how long the command gets to remove its files first.
constexpr DWORD kCleanUpMs = 4000;
}  // namespace

ConsoleStop& ConsoleStop::Watch() {
    static ConsoleStop instance;
    return instance;
}

ConsoleStop::ConsoleStop()
    : stopEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)), finishedEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    SetConsoleCtrlHandler(&ConsoleStop::Handle, TRUE);
}

BOOL WINAPI ConsoleStop::Handle(DWORD event) {
    const ConsoleStop& stop = Watch();
    SetEvent(stop.stopEvent);
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
    WaitForSingleObject(stop.finishedEvent, kCleanUpMs);
    return TRUE;
}
