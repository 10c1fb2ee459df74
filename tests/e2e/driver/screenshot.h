#pragma once
// A picture of a window as the screen shows it, saved as a 24-bit BMP file for a person to look at,
// and the screen's colours for a test to look at.
#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// Raises the window above the others first, so nothing covers it. `path` is a Windows path.
bool SaveWindowPicture(HWND window, const std::string& path);

// The colours that the screen shows in `place` (screen coordinates), row by row from the top, as
// 0x00RRGGBB; empty when the screen cannot be read.
std::vector<DWORD> ScreenColours(const RECT& place);

}  // namespace e2e
