#include "tests/e2e/driver/pages.h"

#include "tests/e2e/driver/window_search.h"

namespace e2e {

HWND FindPage(HWND mainWindow, int controlId) {
    HWND host = GetDlgItem(mainWindow, kPageHostId);
    for (HWND page = GetWindow(host, GW_CHILD); page; page = GetWindow(page, GW_HWNDNEXT))
        if (ClassName(page) == "#32770" && GetDlgItem(page, controlId)) return page;
    return nullptr;
}

bool PageShown(HWND page) {
    return (GetWindowLongA(page, GWL_STYLE) & WS_VISIBLE) != 0;
}

}  // namespace e2e
