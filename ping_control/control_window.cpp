/*
 * Provides the control's child window and the drawing of its monitor picture. CreateControlWindow
 * registers the class when needed and hands the Picture to the window, which keeps the pointer and
 * calls its Draw on each paint. DrawPingPicture works on any device context and needs no window.
 */
#include "ping_control/control_window.h"

#include <algorithm>

#include "framework/window/visual_style.h"
#include "ping_control/module.h"

namespace ping_control {
namespace {

constexpr wchar_t kWindowClass[] = L"NimbelPingControl";

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        // The window borrows the Picture and does not own it, so the object must stay alive until
        // WM_NCDESTROY clears the pointer.
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        break;
    case WM_ERASEBKGND:
        // Claims the erase as done; WM_PAINT supplies the background, which avoids flicker.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT bounds;
        GetClientRect(window, &bounds);
        // The parent's background is drawn while the arguments are evaluated, so it lies beneath
        // the picture. Draw gets true when that failed.
        if (auto* picture = reinterpret_cast<Picture*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
            picture->Draw(dc, bounds, !DrawParentBackground(window, dc, bounds));
        EndPaint(window, &paint);
        return 0;
    }
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterWindowClass() {
    WNDCLASSW windowClass{};
    if (GetClassInfoW(ModuleInstance(), kWindowClass, &windowClass)) return true;
    // The picture is scaled and centred, so any change of size must repaint the whole window.
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = ModuleInstance();
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    windowClass.lpszClassName = kWindowClass;
    // Another thread may register the class after the check above; that counts as success.
    return RegisterClassW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

COLORREF ScreenColour(PictureState state) {
    switch (state) {
    case PictureState::Replied: return RGB(0, 160, 0);
    case PictureState::NoReply: return RGB(200, 0, 0);
    case PictureState::Idle: break;
    }
    return RGB(0, 0, 128);
}

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    const RECT area{left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(colour);
    if (!brush) return;
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

}  // namespace

HWND CreateControlWindow(HWND parent, const RECT& position, Picture& picture) {
    // A null return means that either the class or the window could not be made.
    if (!RegisterWindowClass()) return nullptr;
    return CreateWindowExW(0, kWindowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, position.left,
                           position.top, position.right - position.left, position.bottom - position.top, parent,
                           nullptr, ModuleInstance(), &picture);
}

// Call once the last window of the class is gone; Windows refuses to unregister a class still in
// use.
void UnregisterControlWindowClass() {
    UnregisterClassW(kWindowClass, ModuleInstance());
}

// A null background leaves the pixels around the picture as they are.
void DrawPingPicture(HDC dc, const RECT& bounds, PictureState state, const COLORREF* background) {
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    if (background) Fill(dc, bounds.left, bounds.top, bounds.right, bounds.bottom, *background);
    const int size = std::min(width, height);
    if (size < 6) return;
    // Square drawing area, centred: a monitor in the upper three quarters, its foot below.
    const int left = bounds.left + (width - size) / 2;
    const int top = bounds.top + (height - size) / 2;
    // For bounds of 40 by 32, size is 32, left is offset by 4 and unit is 2. The monitor takes
    // rows 0 to 24, its screen 4 to 20, the neck 24 to 28 and the base 28 to 32, end rows
    // excluded. The minimum of 1 keeps a frame below size 16.
    const int unit = std::max(1, size / 16);
    const int monitorBottom = top + size * 3 / 4;
    Fill(dc, left, top, left + size, monitorBottom, RGB(64, 64, 64));
    Fill(dc, left + 2 * unit, top + 2 * unit, left + size - 2 * unit, monitorBottom - 2 * unit, ScreenColour(state));
    Fill(dc, left + size * 3 / 8, monitorBottom, left + size * 5 / 8, top + size - 2 * unit, RGB(96, 96, 96));
    Fill(dc, left + size / 4, top + size - 2 * unit, left + size * 3 / 4, top + size, RGB(64, 64, 64));
}

}  // namespace ping_control
