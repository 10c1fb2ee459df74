#include "tests/e2e/driver/tabs.h"

#include <commctrl.h>

#include "tests/e2e/driver/controls.h"
#include "tests/e2e/driver/remote_memory.h"

namespace e2e {
namespace {

constexpr SIZE_T kTitleBytes = 128;

LRESULT SendTo(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT failed) {
    DWORD_PTR reply = 0;
    if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kReplyTimeoutMs, &reply))
        return failed;
    return static_cast<LRESULT>(reply);
}

}  // namespace

std::vector<std::string> TabTitles(HWND tabs) {
    std::vector<std::string> titles;
    DWORD processId = 0;
    GetWindowThreadProcessId(tabs, &processId);
    // The item and its text buffer in one block of the program's memory: TCM_GETITEM is not copied across.
    RemoteMemory block(processId, sizeof(TCITEMA) + kTitleBytes);
    if (!block.Valid()) return titles;
    const LRESULT count = SendTo(tabs, TCM_GETITEMCOUNT, 0, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = static_cast<char*>(block.At(sizeof item));
        item.cchTextMax = static_cast<int>(kTitleBytes);
        const char empty = '\0';
        if (!block.Write(0, &item, sizeof item) || !block.Write(sizeof item, &empty, 1)) return {};
        if (!SendTo(tabs, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(block.At(0)), FALSE)) return {};
        titles.push_back(block.ReadText(sizeof item, kTitleBytes));
    }
    return titles;
}

int SelectedTab(HWND tabs) {
    return static_cast<int>(SendTo(tabs, TCM_GETCURSEL, 0, 0, -1));
}

// Unlike TCM_SETCURSEL, a focus change notifies the parent of the selection change.
bool ChooseTab(HWND tabs, int index) {
    SendTo(tabs, TCM_SETCURFOCUS, index, 0, 0);
    return SelectedTab(tabs) == index;
}

// TCM_ADJUSTRECT works on a rectangle in the control's process.
bool TabDisplayArea(HWND tabs, RECT& area) {
    DWORD processId = 0;
    GetWindowThreadProcessId(tabs, &processId);
    RemoteMemory block(processId, sizeof(RECT));
    RECT client{};
    if (!block.Valid() || !GetClientRect(tabs, &client) || !block.Write(0, &client, sizeof client)) return false;
    SendTo(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(block.At(0)), 0);
    return block.Read(0, &area, sizeof area);
}

}  // namespace e2e
