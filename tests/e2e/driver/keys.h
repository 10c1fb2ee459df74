#pragma once
#include <windows.h>

namespace e2e {

// A key pressed while `control` has the focus: the dialog manager of the control's dialog turns
// Enter into the default button's command and Escape into the cancel command.
bool PressKey(HWND control, WPARAM virtualKey);

}  // namespace e2e
