#pragma once
// The tab control that carries a page per tab: it places each page, and switches them itself when the
// selection changes, so its parent never sees those notifications.
#include "framework/window/dialog.h"
#include "framework/window/subclassed_control.h"
#include "framework/window/tab_control.h"

class CPageTabCtrl : public SubclassedControl<TabControl> {
public:
    // `page` is a window already created as a child of this control.
    void AddPage(const char* title, HWND page);
    void AddPage(const char* title, Dialog& page) { AddPage(title, page.Handle()); }
    // Puts `page` in the place of tab `index`'s page, shown if that tab is the selected one; the old
    // page is hidden, and its owner destroys it. The pages keep their order.
    void ReplacePage(int index, HWND page);
    void ReplacePage(int index, Dialog& page) { ReplacePage(index, page.Handle()); }

    bool OnReflectedNotify(NMHDR* header, LRESULT& result) override;

private:
    void OnSelectionChanging();
    void OnSelectionChanged();
    HWND PageOf(int tab) const;

    int pageCount = 0;
    int previousTab = 0;
    // Top-left corner of every page in the control's client area, in pixels.
    const POINT pageOrigin{2, 26};
};
