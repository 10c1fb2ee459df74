#pragma once
// A control with behaviour of its own: its window is subclassed, and the notifications it sends to
// its parent are reflected back to it.
#include <windows.h>
#include <commctrl.h>

#include "framework/control.h"

class SubclassedControl : public Control {
public:
    ~SubclassedControl() override;

    void Attach(HWND window) override;
    static SubclassedControl* FromHandle(HWND window);

    virtual bool OnReflectedNotify(NMHDR*, LRESULT&) { return false; }
    virtual bool OnReflectedCommand(UINT /*code*/, LRESULT&) { return false; }

protected:
    // Messages of the control's own window; false leaves them to the control's class.
    virtual bool OnControlMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
};
