#pragma once
// A popup menu owned for as long as it is shown.
#include <cassert>

#include <windows.h>

class PopupMenu {
public:
    PopupMenu() = default;
    ~PopupMenu() { Destroy(); }
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    // An empty menu, replacing any earlier one.
    bool Create() {
        Destroy();
        menu = CreatePopupMenu();
        return menu != nullptr;
    }
    bool AppendItem(UINT command, const char* text) {
        assert(menu);
        return AppendMenuA(menu, MF_STRING, command, text) != FALSE;
    }
    // Returns once the menu has closed; a chosen item reaches `owner` as its WM_COMMAND.
    bool Track(UINT flags, POINT at, HWND owner) {
        assert(menu);
        return TrackPopupMenu(menu, flags, at.x, at.y, 0, owner, nullptr) != FALSE;
    }
    void Destroy() {
        if (menu) DestroyMenu(menu);
        menu = nullptr;
    }

private:
    HMENU menu = nullptr;
};
