#include "app/tray_menu.h"

#include "resources/resource.h"

namespace {

struct TrayMenuItem {
    UINT command;
    const char* text;
};

const TrayMenuItem kTrayMenuItems[] = {
    {IDM_ABOUTBOX, "About"},
    {IDM_TRAY_OPEN, "Open"},
    {IDM_TRAY_EXIT, "Exit"},
};

// The menu's right edge at the cursor; items chosen with either mouse button.
constexpr UINT kTrackFlags = TPM_RIGHTALIGN | TPM_RIGHTBUTTON;

}  // namespace

void ShowTrayMenu(PopupMenu& menu, HWND owner) {
    if (!menu.Create()) return;
    for (const TrayMenuItem& item : kTrayMenuItems) menu.AppendItem(item.command, item.text);
    POINT cursor{};
    GetCursorPos(&cursor);
    menu.Track(kTrackFlags, cursor, owner);
    // Without a message after tracking, a menu opened from the notification area may not close the
    // next time the user clicks elsewhere.
    PostMessageA(owner, WM_NULL, 0, 0);
    menu.Destroy();
}
