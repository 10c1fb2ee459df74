/*
 * Links a wrapper object to its window in two ways: the subclass data gives SubclassProc its
 * object, and a window property lets FromHandle find it. Attach sets both, and the destructor or
 * WM_NCDESTROY removes both.
 */
#include "framework/subclassed_control.h"

namespace {
constexpr UINT_PTR kSubclassId = 1;
// The wrapper is found again through a window property, which every Windows version offers by name.
constexpr char kWrapperProperty[] = "NimbelControlWrapper";
}

SubclassedControl::~SubclassedControl() {
    // A window that outlives its wrapper would otherwise go on calling SubclassProc with a
    // dangling pointer.
    if (IsValid()) {
        RemoveWindowSubclass(handle, SubclassProc, kSubclassId);
        RemovePropA(handle, kWrapperProperty);
    }
}

void SubclassedControl::Attach(HWND window) {
    Control::Attach(window);
    if (!window) return;
    SetPropA(window, kWrapperProperty, this);
    SetWindowSubclass(window, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

SubclassedControl* SubclassedControl::FromHandle(HWND window) {
    return window ? static_cast<SubclassedControl*>(GetPropA(window, kWrapperProperty)) : nullptr;
}

LRESULT CALLBACK SubclassedControl::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                                 UINT_PTR, DWORD_PTR self) {
    try {
        LRESULT result = 0;
        auto* control = reinterpret_cast<SubclassedControl*>(self);
        if (control->OnControlMessage(message, wParam, lParam, result)) return result;
        // The wrapper may outlive its window, so it forgets the handle with the window's last
        // message.
        if (message == WM_NCDESTROY) {
            RemoveWindowSubclass(window, SubclassProc, kSubclassId);
            RemovePropA(window, kWrapperProperty);
            control->handle = nullptr;
        }
    } catch (...) {
    }
    // Also reached after an exception, which must not unwind into the system code that called this
    // procedure.
    return DefSubclassProc(window, message, wParam, lParam);
}
