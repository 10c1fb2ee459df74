/*
 * Answers questions about display scale with the newer system calls where they exist, and from the
 * one system-wide scale otherwise. Calls looks both functions up once and keeps the pointers; a
 * null pointer sends WindowDpi and SystemMetricAt to their fallback. LoadIconAt takes its pixel
 * sizes from SystemMetricAt.
 */
#include "framework/window/display_scale.h"

#include "framework/system/library_function.h"

namespace {

struct ScaleCalls {
    using DpiForWindow = UINT(WINAPI*)(HWND);
    using MetricsForDpi = int(WINAPI*)(int, UINT);
    DpiForWindow dpiForWindow = nullptr;
    MetricsForDpi metricsForDpi = nullptr;
};

// Windows 10 from 1607 on.
const ScaleCalls& Calls() {
    static const ScaleCalls calls = [] {
        ScaleCalls found;
        if (HMODULE user = GetModuleHandleA("user32.dll")) {
            found.dpiForWindow = LibraryFunction<ScaleCalls::DpiForWindow>(user, "GetDpiForWindow");
            found.metricsForDpi = LibraryFunction<ScaleCalls::MetricsForDpi>(user, "GetSystemMetricsForDpi");
        }
        return found;
    }();
    return calls;
}

}  // namespace

UINT SystemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : kDefaultDpi;
}

UINT WindowDpi(HWND window) {
    if (const auto dpiForWindow = Calls().dpiForWindow) {
        // Zero means the window handle is not valid; the system's scale then stands in.
        if (const UINT dpi = dpiForWindow(window)) return dpi;
    }
    return SystemDpi();
}

int SystemMetricAt(int index, UINT dpi) {
    if (const auto metricsForDpi = Calls().metricsForDpi) return metricsForDpi(index, dpi);
    // With a system scale of 96, a metric of 32 asked for at 144 gives 32 * 144 / 96 = 48.
    return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}

HICON LoadIconAt(HINSTANCE module, WORD id, IconSize size, UINT dpi) {
    const bool large = size == IconSize::Large;
    const int width = SystemMetricAt(large ? SM_CXICON : SM_CXSMICON, dpi);
    const int height = SystemMetricAt(large ? SM_CYICON : SM_CYSMICON, dpi);
    // Without LR_SHARED each call makes its own icon, which is why the caller can destroy it.
    return static_cast<HICON>(LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_ICON, width, height, 0));
}
