#include "tests/wine/support/tray_icon_probe.h"

#include <commctrl.h>
#include <shellapi.h>

#include <vector>

namespace {

constexpr char kStandaloneTrayClass[] = "__winex11_standalone_tray";
constexpr UINT kReplyTimeoutMs = 5000;
constexpr UINT_PTR kSubclassId = 0x7E57;

struct Answer {
    UINT callbackMessage;
    bool answered;
};

// Takes the mouse-move callback before the owner's own procedure sees it.
LRESULT CALLBACK CatchMouseMove(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* answer = reinterpret_cast<Answer*>(data);
    if (message == answer->callbackMessage && lParam == WM_MOUSEMOVE) {
        answer->answered = true;
        return 0;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

std::vector<HWND> StandaloneTrayIcons() {
    std::vector<HWND> icons;
    for (HWND tray = FindWindowExA(nullptr, nullptr, kStandaloneTrayClass, nullptr); tray;
         tray = FindWindowExA(nullptr, tray, kStandaloneTrayClass, nullptr))
        for (HWND icon = GetWindow(tray, GW_CHILD); icon; icon = GetWindow(icon, GW_HWNDNEXT)) icons.push_back(icon);
    return icons;
}

}  // namespace

bool TrayIconPresent(HWND owner, UINT id) {
    NOTIFYICONDATAA probe{};
    probe.cbSize = NOTIFYICONDATAA_V2_SIZE;
    probe.hWnd = owner;
    probe.uID = id;
    return Shell_NotifyIconA(NIM_MODIFY, &probe) != FALSE;
}

// The tray sends its callback to the owner before it answers the mouse move, so the callback waits
// in this thread's queue of sent messages by the time SendMessage returns.
HWND TrayIconWindow(HWND owner, UINT callbackMessage) {
    Answer answer{callbackMessage, false};
    if (!SetWindowSubclass(owner, CatchMouseMove, kSubclassId, reinterpret_cast<DWORD_PTR>(&answer))) return nullptr;
    HWND found = nullptr;
    for (HWND icon : StandaloneTrayIcons()) {
        DWORD_PTR reply = 0;
        if (!SendMessageTimeoutA(icon, WM_MOUSEMOVE, 0, 0, SMTO_ABORTIFHUNG, kReplyTimeoutMs, &reply)) continue;
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        if (answer.answered) {
            found = icon;
            break;
        }
    }
    RemoveWindowSubclass(owner, CatchMouseMove, kSubclassId);
    return found;
}
