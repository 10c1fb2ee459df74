/*
 * Reads and sets a static control's text and font through the window handle of its base class;
 * each method asserts first that the wrapper is valid.
 */
#pragma once
#include <cassert>
#include <string>

#include "framework/window/control.h"
#include "framework/window/window_text.h"

class StaticControl : public Control {
public:
    std::string Text() const {
        assert(IsValid());
        return WindowText(handle);
    }
    bool SetText(const std::string& text) {
        assert(IsValid());
        return SetWindowTextA(handle, text.c_str()) != FALSE;
    }
    // Null while the control draws with the system font.
    HFONT Font() const {
        assert(IsValid());
        return reinterpret_cast<HFONT>(SendMessageA(handle, WM_GETFONT, 0, 0));
    }
    // The control does not take ownership of the font: the caller keeps it alive while the control
    // draws with it.
    void SetFont(HFONT font, bool redraw = true) {
        assert(IsValid());
        SendMessageA(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), MAKELPARAM(redraw ? TRUE : FALSE, 0));
    }
};
