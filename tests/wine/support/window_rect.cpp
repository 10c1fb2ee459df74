/*
 * Measures windows in one another's coordinates and compares or prints the rectangles.
 */
#include "tests/wine/support/window_rect.h"

#include <sstream>

RECT RectIn(HWND window, HWND reference) {
    RECT rect{};
    GetWindowRect(window, &rect);
    // Converts the rectangle as two points, its opposite corners.
    MapWindowPoints(nullptr, reference, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Shared edges count as inside, so a rectangle contains itself.
bool Contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string Corners(const RECT& r) {
    std::ostringstream text;
    text << '(' << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ')';
    return text.str();
}
