#pragma once
// The program's icon in the notification area: one record, set once, that adds and deletes it.
#include <windows.h>
#include <shellapi.h>

class TrayIcon {
public:
    void Add(HWND window, HICON icon, UINT callbackMessage);
    // Deletes the icon if it was added and not deleted since; otherwise does nothing.
    void Delete();

    const NOTIFYICONDATAA& Record() const { return record; }

private:
    NOTIFYICONDATAA record{};
    bool present = false;
};
