#pragma once
#include <windows.h>
#include <commctrl.h>

#include <cassert>

#include "framework/window/control.h"

class ProgressBar : public Control {
public:
    // Within the bar's range, 0 to 100 unless it was changed.
    void SetPos(int position) {
        assert(IsValid());
        SendMessageA(handle, PBM_SETPOS, static_cast<WPARAM>(position), 0);
    }
};
