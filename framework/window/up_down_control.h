#pragma once
#include <windows.h>
#include <commctrl.h>

#include <cassert>

#include "framework/window/control.h"

class UpDownControl : public Control {
public:
    void SetBuddy(HWND buddy) {
        assert(IsValid());
        SendMessageA(handle, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
    }
    // The message takes the upper bound in the low word and the lower bound in the high word.
    void SetRange(short lower, short upper) {
        assert(IsValid());
        SendMessageA(handle, UDM_SETRANGE, 0, MAKELPARAM(upper, lower));
    }
    void SetPos(short position) {
        assert(IsValid());
        SendMessageA(handle, UDM_SETPOS, 0, MAKELPARAM(position, 0));
    }
};
