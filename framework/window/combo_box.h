#pragma once
#include <cassert>

#include "framework/window/control.h"

class ComboBox : public Control {
public:
    // Inserts at `index` without sorting, even in a combo box with the sort style.
    bool InsertString(int index, const char* text) {
        assert(IsValid());
        const LRESULT at = SendMessageA(handle, CB_INSERTSTRING, static_cast<WPARAM>(index),
                                        reinterpret_cast<LPARAM>(text));
        return at >= 0;
    }
    bool SetCurSel(int index) {
        assert(IsValid());
        return SendMessageA(handle, CB_SETCURSEL, static_cast<WPARAM>(index), 0) != CB_ERR;
    }
    // CB_ERR (-1) when nothing is selected.
    int GetCurSel() const {
        assert(IsValid());
        return static_cast<int>(SendMessageA(handle, CB_GETCURSEL, 0, 0));
    }
};
