#include "tools/bench/pointer.h"

#include "tools/bench/program_window.h"

namespace bench {
namespace {

bool MovePointer(POINT point) {
    POINT now;
    return SetCursorPos(point.x, point.y) && GetCursorPos(&now) && now.x == point.x && now.y == point.y;
}

}  // namespace

bool ParkPointer(DWORD processId) {
    const int right = GetSystemMetrics(SM_CXSCREEN) - 1, bottom = GetSystemMetrics(SM_CYSCREEN) - 1;
    // Wine's standalone tray sits in the top left corner, the dialogs in the middle of the screen.
    const POINT corners[] = {{right, bottom}, {0, bottom}, {right, 0}, {0, 0}};
    for (POINT corner : corners) {
        HWND under = GetAncestor(WindowFromPoint(corner), GA_ROOT);
        if (!under || under == GetDesktopWindow()) return MovePointer(corner);
    }
    for (POINT corner : corners)
        if (WindowProcess(WindowFromPoint(corner)) != processId) return MovePointer(corner);
    return false;
}

}  // namespace bench
