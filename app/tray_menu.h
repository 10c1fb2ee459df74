#pragma once
#include <windows.h>

#include "framework/window/popup_menu.h"

// Builds the tray menu in `menu` ("About", "Open", "Exit"), shows it at the cursor and tracks it for
// `owner`, which receives the chosen command; the menu is destroyed once it has closed.
void ShowTrayMenu(PopupMenu& menu, HWND owner);
