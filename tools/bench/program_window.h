#pragma once
// The measured program's main window as the driver sees it from outside: Nimbel's or the baseline's
// dialog, whether its first result is shown, and its end through the Exit button.
#include <windows.h>

namespace bench {

DWORD WindowProcess(HWND window);
bool IsDialog(HWND window);
// The first shown top-level dialog of the process; null while there is none.
HWND ShownDialog(DWORD processId);

// Nimbel: every field of the General tab that the demo's first adapter fills holds a text. The
// baseline: its query's result is shown.
bool Filled(HWND window, bool baseline);

struct ExitTimes {
    double hidden = -1;  // from the click to the window hidden
    double ended = -1;   // from the click to the process's end
};

// Clicks Exit and waits for the process (a handle with SYNCHRONIZE access) to end.
ExitTimes ClickExit(HWND window, HANDLE process);

}  // namespace bench
