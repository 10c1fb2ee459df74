#pragma once
// A control with behaviour of its own: its window is subclassed, and the notifications and colour
// requests it sends to its parent are reflected back to it.
#include <windows.h>
#include <commctrl.h>

#include "framework/window/control.h"

// The behaviour part, found again from the window whatever wrapper it comes with.
class ControlSubclass {
public:
    ControlSubclass() = default;
    ControlSubclass(const ControlSubclass&) = delete;
    ControlSubclass& operator=(const ControlSubclass&) = delete;

    static ControlSubclass* FromHandle(HWND window);

    virtual bool OnReflectedNotify(NMHDR*, LRESULT&) { return false; }
    virtual bool OnReflectedCommand(UINT /*code*/, LRESULT&) { return false; }
    // WM_CTLCOLORSTATIC from the parent; `brush` is the message's answer.
    virtual bool OnReflectedColour(HDC, LRESULT& /*brush*/) { return false; }

protected:
    virtual ~ControlSubclass();

    void Subclass(HWND window);
    // Runs once the wrapper holds the window and before the subclass is installed.
    virtual void PreSubclass() {}
    // Messages of the control's own window; false leaves them to the control's class.
    virtual bool OnControlMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }
    // The window is being destroyed: the wrapper lets go of it.
    virtual void OnWindowGone() = 0;

private:
    static bool OnHookedMessage(void* self, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                LRESULT& result);
    void Unsubclass();

    HWND subclassed = nullptr;
};

// A typed wrapper (TabControl, StaticControl, ...) whose window is subclassed when it is attached.
template <class Wrapper>
class SubclassedControl : public Wrapper, public ControlSubclass {
public:
    void Attach(HWND window) override {
        Wrapper::Attach(window);
        if (!window) return;
        PreSubclass();
        Subclass(window);
    }

protected:
    void OnWindowGone() override { Wrapper::Attach(nullptr); }
};
