/*
 * Hooks a control's window with the wrapper object as the hook's data, so messages reach the
 * wrapper first and the wrapper can be found again from the window alone.
 */
#include "framework/window/subclassed_control.h"

#include "framework/window/window_hook.h"

ControlSubclass::~ControlSubclass() {
    Unsubclass();
}

void ControlSubclass::Subclass(HWND window) {
    Unsubclass();
    // Set only when the hook went in, so Unsubclass() never removes a hook that something else
    // installed.
    if (HookWindow(window, &ControlSubclass::OnHookedMessage, this)) subclassed = window;
}

void ControlSubclass::Unsubclass() {
    if (!subclassed) return;
    UnhookWindow(subclassed);
    subclassed = nullptr;
}

ControlSubclass* ControlSubclass::FromHandle(HWND window) {
    // Matching on our own procedure is what makes the cast valid: a window hooked with another
    // procedure gives null.
    return window ? static_cast<ControlSubclass*>(WindowHookData(window, &ControlSubclass::OnHookedMessage))
                  : nullptr;
}

bool ControlSubclass::OnHookedMessage(void* self, HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                      LRESULT& result) {
    auto* control = static_cast<ControlSubclass*>(self);
    if (control->OnControlMessage(message, wParam, lParam, result)) return true;
    // Last message of the window: the hook goes before the wrapper drops its handle, and false
    // still passes the message on to the control's own procedure.
    if (message == WM_NCDESTROY) {
        control->Unsubclass();
        control->OnWindowGone();
    }
    return false;
}
