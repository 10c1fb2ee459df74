#pragma once
#include <windows.h>

#include <string>

// The help page that ships beside the program: its full path, and opening it with the shell's
// "open" verb (the user's browser). A page that cannot be opened is reported in a message box.
std::string HelpPagePath();
void OpenHelpPage(HWND owner);
