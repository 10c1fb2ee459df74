#pragma once
// One start of a program, watched from outside as it happens. Each time is in milliseconds since
// 1970: the process's creation as the wineserver keeps it, its dialog's creation (still hidden: the
// program has not yet run its dialog's initialisation), the dialog shown, and its first result shown.
#include <windows.h>

#include <functional>

namespace bench {

struct StartupTimes {
    double created = -1;
    double dialog = -1;
    double shown = -1;
    double filled = -1;
};

struct WatchedProgram {
    DWORD processId = 0;
    HANDLE process = nullptr;  // query, synchronize and terminate access; the caller closes it
    HWND window = nullptr;     // the shown dialog
};

// Polls every kPollMs until a process for which isTarget(processId) holds has a top-level dialog
// that is shown and filled (Filled); false when it gives up first.
bool WatchStartup(const std::function<bool(DWORD)>& isTarget, bool baseline, StartupTimes& times,
                  WatchedProgram& program);

}  // namespace bench
