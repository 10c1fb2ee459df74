/*
 * Turns calls into tab control messages, for inserting tabs, reading the selection and keeping one
 * LPARAM with each tab.
 */
#pragma once
#include <commctrl.h>

#include <cassert>

#include "framework/window/control.h"

class TabControl : public Control {
public:
    // Returns the new item's index, -1 on failure.
    int InsertItem(int index, const char* text, LPARAM param) {
        assert(IsValid());
        TCITEMA item{};
        // The control reads only the fields named in the mask and ignores the rest of the zeroed
        // structure.
        item.mask = TCIF_TEXT | TCIF_PARAM;
        // TCITEMA also serves for reading text back, so its pointer is not const; an insertion
        // only reads from it.
        item.pszText = const_cast<char*>(text);
        item.lParam = param;
        return static_cast<int>(SendMessageA(handle, TCM_INSERTITEMA, static_cast<WPARAM>(index),
                                             reinterpret_cast<LPARAM>(&item)));
    }
    // -1 when no tab is selected.
    int GetCurSel() const {
        assert(IsValid());
        return static_cast<int>(SendMessageA(handle, TCM_GETCURSEL, 0, 0));
    }
    bool SetItemParam(int index, LPARAM param) {
        assert(IsValid());
        TCITEMA item{};
        // With the text left out of the mask, the tab keeps its label.
        item.mask = TCIF_PARAM;
        item.lParam = param;
        return SendMessageA(handle, TCM_SETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) != FALSE;
    }
    // The item parameter alone; 0 for an index without item.
    LPARAM GetItemParam(int index) const {
        assert(IsValid());
        TCITEMA item{};
        item.mask = TCIF_PARAM;
        // A failed read gives 0, which a caller cannot tell from a stored parameter of 0.
        if (!SendMessageA(handle, TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)))
            return 0;
        return item.lParam;
    }
};
