/*
 * Finds a tab page by looking through the page host's children for a dialog that holds a given
 * control, and can wait until that page is in its place.
 */
#include "tests/e2e/driver/pages.h"

#include "tests/e2e/driver/tabs.h"
#include "tests/e2e/driver/wait.h"
#include "tests/e2e/driver/window_search.h"

namespace e2e {
namespace {

bool FillsTheDisplayArea(HWND page) {
    HWND tabs = GetParent(page);
    RECT area{}, place{};
    if (!TabDisplayArea(tabs, area) || !GetWindowRect(page, &place)) return false;
    // GetWindowRect answers in screen coordinates; the rectangle is mapped as two points into the
    // tab control's own before the comparison.
    MapWindowPoints(nullptr, tabs, reinterpret_cast<POINT*>(&place), 2);
    return EqualRect(&place, &area) != FALSE;
}

}  // namespace

HWND FindPage(HWND mainWindow, int controlId) {
    HWND host = GetDlgItem(mainWindow, kPageHostId);
    // "#32770" is the window class of dialogs, so other children of the host are passed over.
    for (HWND page = GetWindow(host, GW_CHILD); page; page = GetWindow(page, GW_HWNDNEXT))
        if (ClassName(page) == "#32770" && GetDlgItem(page, controlId)) return page;
    return nullptr;
}

HWND WaitForPage(HWND mainWindow, int controlId, DWORD timeoutMs) {
    HWND page = nullptr;
    const bool placed = WaitUntil([&] {
        page = FindPage(mainWindow, controlId);
        return (page && FillsTheDisplayArea(page)) || !IsWindow(mainWindow);
    }, timeoutMs);
    // On a timeout the page may exist without being placed yet, so it is not handed out.
    return placed ? page : nullptr;
}

bool PageShown(HWND page) {
    return (GetWindowLongA(page, GWL_STYLE) & WS_VISIBLE) != 0;
}

}  // namespace e2e
