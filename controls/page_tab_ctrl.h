#pragma once
// The tab control that carries a page per tab: it places each page, and switches them itself when the
// selection changes, so its parent never sees those notifications.
#include <functional>

#include "framework/window/dialog.h"
#include "framework/window/subclassed_control.h"
#include "framework/window/tab_control.h"

class CPageTabCtrl : public SubclassedControl<TabControl> {
public:
    // Told by how many pixels the control grew to hold a page larger than its display area, so that
    // its owner can make room for it.
    using GrowthHandler = std::function<void(SIZE growth)>;

    // `page` is a window already created as a child of this control. It fills the display area and
    // draws the tab's body behind its controls where the visual style has one.
    void AddPage(const char* title, HWND page);
    void AddPage(const char* title, Dialog& page) { AddPage(title, page.Handle()); }
    // Puts `page` in the place of tab `index`'s page, shown if that tab is the selected one; the old
    // page is hidden, and its owner destroys it. The pages keep their order.
    void ReplacePage(int index, HWND page);
    void ReplacePage(int index, Dialog& page) { ReplacePage(index, page.Handle()); }

    void SetGrowthHandler(GrowthHandler handler) { onGrowth = std::move(handler); }
    // The area below the tabs and inside the border, in the control's client coordinates.
    RECT DisplayArea() const;

    bool OnReflectedNotify(NMHDR* header, LRESULT& result) override;

protected:
    bool OnControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void OnSelectionChanging();
    void OnSelectionChanged();
    HWND PageOf(int tab) const;
    // Grows the control until `page` fits its display area, then gives the page that whole area.
    void Place(HWND page, HWND insertAfter, UINT flags);
    void PlaceAll();

    int pageCount = 0;
    int previousTab = 0;
    GrowthHandler onGrowth;
};
