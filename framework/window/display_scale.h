#pragma once
// The display scale a window is drawn at, in dots per inch (96 is 100 %), and what is sized by it.
// The calls of newer systems are looked up when first needed; older ones answer with the system's
// one scale.
#include <windows.h>

constexpr UINT kDefaultDpi = 96;
// WM_DPICHANGED_AFTERPARENT (Windows 10 1703): sent to each child window once its top-level window
// has taken a new scale. The headers for the oldest system this program runs on do not name it.
constexpr UINT kDpiChangedAfterParent = 0x02E3;

// The scale of the monitor the window is on, as the system draws the window.
UINT WindowDpi(HWND window);
// The scale the system started the session with.
UINT SystemDpi();
// A system metric (SM_CXICON, SM_CYSMICON, ...) at `dpi`.
int SystemMetricAt(int index, UINT dpi);

enum class IconSize { Large, Small };
// Icon `id` of the module at the large or small icon size of `dpi`, taken from the image the
// resource holds for that size. The caller destroys it.
HICON LoadIconAt(HINSTANCE module, WORD id, IconSize size, UINT dpi);
