#pragma once
#include <windows.h>
#include <commctrl.h>

#include <cassert>

#include "framework/window/control.h"

class AnimationControl : public Control {
public:
    // The clip is a resource of type "AVI" in `module`.
    bool Open(HINSTANCE module, UINT resourceId) {
        assert(IsValid());
        return SendMessageA(handle, ACM_OPENA, reinterpret_cast<WPARAM>(module),
                            reinterpret_cast<LPARAM>(MAKEINTRESOURCEA(resourceId))) != 0;
    }
    // Frames `from` to `to`, `repeat` times; -1 repeats without end, 0 only shows `from`.
    bool Play(UINT from, UINT to, int repeat) {
        assert(IsValid());
        return SendMessageA(handle, ACM_PLAY, static_cast<WPARAM>(repeat), MAKELPARAM(from, to)) != 0;
    }
    bool Stop() {
        assert(IsValid());
        return SendMessageA(handle, ACM_STOP, 0, 0) != 0;
    }
    // Shows one frame and rests there. Wine ignores ACM_PLAY while a clip plays, so the clip is
    // stopped first; Windows would replace the playing clip either way.
    bool ShowFrame(UINT frame) {
        Stop();
        return Play(frame, frame, 1);
    }
};
