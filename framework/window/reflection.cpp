/*
 * Finds the control that sent a message to its parent and lets that control's wrapper answer it;
 * false leaves the message to the caller.
 */
#include "framework/window/reflection.h"

#include "framework/window/subclassed_control.h"

bool ReflectToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        ControlSubclass* control = ControlSubclass::FromHandle(header->hwndFrom);
        return control && control->OnReflectedNotify(header, result);
    }
    // Menu items and accelerators send WM_COMMAND with a zero lParam, so they have no control to
    // look up.
    if (message == WM_COMMAND && lParam) {
        ControlSubclass* control = ControlSubclass::FromHandle(reinterpret_cast<HWND>(lParam));
        return control && control->OnReflectedCommand(HIWORD(wParam), result);
    }
    if (message == WM_CTLCOLORSTATIC) {
        ControlSubclass* control = ControlSubclass::FromHandle(reinterpret_cast<HWND>(lParam));
        return control && control->OnReflectedColour(reinterpret_cast<HDC>(wParam), result);
    }
    return false;
}
