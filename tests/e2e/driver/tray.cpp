#include "tests/e2e/driver/tray.h"

#include "tests/e2e/driver/window_search.h"

namespace e2e {
namespace {
constexpr char kPopupMenuClass[] = "#32768";
}

bool SendTrayMouse(HWND mainWindow, UINT mouseMessage) {
    static const UINT taskbarMessage = RegisterWindowMessageA("TaskbarMessage");
    return PostMessageA(mainWindow, taskbarMessage, kTrayIconId, mouseMessage) != FALSE;
}

HWND FindPopupMenu(DWORD processId) {
    for (HWND window : TopLevelWindows(processId))
        if (IsWindowVisible(window) && ClassName(window) == kPopupMenuClass) return window;
    return nullptr;
}

// The menu opens with nothing selected, so the first Down selects the first item. A menu's
// tracking loop reads keys from its thread's queue, whichever of its windows they were posted to.
bool ChooseMenuItem(HWND popupMenu, int position) {
    for (int i = 0; i <= position; ++i)
        if (!PostMessageA(popupMenu, WM_KEYDOWN, VK_DOWN, 0)) return false;
    return PostMessageA(popupMenu, WM_KEYDOWN, VK_RETURN, 0) != FALSE;
}

}  // namespace e2e
