#include "framework/window/subclassed_control.h"

namespace {
constexpr UINT_PTR kSubclassId = 1;
// The behaviour is found again through a window property, which every Windows version offers by name.
constexpr char kBehaviourProperty[] = "NimbelControlWrapper";
}  // namespace

ControlSubclass::~ControlSubclass() {
    Unsubclass();
}

void ControlSubclass::Subclass(HWND window) {
    Unsubclass();
    SetPropA(window, kBehaviourProperty, this);
    if (SetWindowSubclass(window, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this)))
        subclassed = window;
    else
        RemovePropA(window, kBehaviourProperty);
}

void ControlSubclass::Unsubclass() {
    if (!subclassed) return;
    if (IsWindow(subclassed)) {
        RemoveWindowSubclass(subclassed, SubclassProc, kSubclassId);
        RemovePropA(subclassed, kBehaviourProperty);
    }
    subclassed = nullptr;
}

ControlSubclass* ControlSubclass::FromHandle(HWND window) {
    return window ? static_cast<ControlSubclass*>(GetPropA(window, kBehaviourProperty)) : nullptr;
}

LRESULT CALLBACK ControlSubclass::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                               UINT_PTR, DWORD_PTR self) {
    try {
        LRESULT result = 0;
        auto* control = reinterpret_cast<ControlSubclass*>(self);
        if (control->OnControlMessage(message, wParam, lParam, result)) return result;
        if (message == WM_NCDESTROY) {
            control->Unsubclass();
            control->OnWindowGone();
        }
    } catch (...) {
    }
    return DefSubclassProc(window, message, wParam, lParam);
}
