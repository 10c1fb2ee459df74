#pragma once
// Where windows lie, for tests that check a layout, and how a failure message names a rectangle.
#include <windows.h>

#include <string>

// The window's rectangle in the client coordinates of `reference`.
RECT RectIn(HWND window, HWND reference);

bool Contains(const RECT& outer, const RECT& inner);

// "(left, top)-(right, bottom)".
std::string Corners(const RECT& r);
