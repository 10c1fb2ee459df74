#pragma once
#include <windows.h>

// Opens the help page that ships beside the program, by its full path, with the shell's "open" verb
// (the user's browser). A page that cannot be opened is reported in a message box, with the
// system's reason.
void OpenHelpPage(HWND owner);
