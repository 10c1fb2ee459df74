#pragma once
// What the notification area holds of this process's icons.
#include <windows.h>

#include <string>

constexpr UINT kTrayIconId = 150;

// Whether the shell holds the icon `id` of `owner`: only an icon it holds can be modified.
bool TrayIconPresent(HWND owner, UINT id = kTrayIconId);

// The window that shows the icon of `owner` in Wine's standalone tray, found by the callback
// message it sends `owner` (a thread's own window) for a mouse move; null when no icon answers.
// Other programs' icons see a mouse move too, which none of them acts on.
HWND TrayIconWindow(HWND owner, UINT callbackMessage);
