#pragma once
#include <windows.h>

#include <string>

// The whole window text; empty when the window has none.
std::string WindowText(HWND window);
