#pragma once
// What the notification area does to the program: its callback message with a mouse message, and
// the popup menu that a right click opens.
#include <windows.h>

namespace e2e {

constexpr UINT kTrayIconId = 150;

// Posted as the shell posts it: the icon identifier, then the mouse message.
bool SendTrayMouse(HWND mainWindow, UINT mouseMessage);

// The visible popup menu window of the process; null while there is none.
HWND FindPopupMenu(DWORD processId);

// Chooses the item at `position` (0 is the first) with the keyboard, as the user can.
bool ChooseMenuItem(HWND popupMenu, int position);

}  // namespace e2e
