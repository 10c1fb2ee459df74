#pragma once
// A picture of a window as the screen shows it, saved as a 24-bit BMP file for a person to look at.
#include <windows.h>

#include <string>

namespace e2e {

// Raises the window above the others first, so nothing covers it. `path` is a Windows path.
bool SaveWindowPicture(HWND window, const std::string& path);

}  // namespace e2e
