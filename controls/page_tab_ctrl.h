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

    // Appends a tab whose page comes later (SetPage); choosing it meanwhile shows no page. Returns its
    // index, -1 when the control refused it.
    int AddTab(const char* title);
    // A tab with its page at once: AddTab, then SetPage.
    void AddPage(const char* title, HWND page);
    void AddPage(const char* title, Dialog& page) { AddPage(title, page.Handle()); }
    // Gives tab `index` its page, shown if that tab is the selected one. `page` is a window already
    // created as a child of this control; it fills the display area and draws the tab's body behind
    // its controls where the visual style has one. A page the tab had is hidden, and its owner
    // destroys it; the new one takes its place in the order of the pages.
    void SetPage(int index, HWND page);
    void SetPage(int index, Dialog& page) { SetPage(index, page.Handle()); }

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

    int tabCount = 0;
    int previousTab = 0;
    GrowthHandler onGrowth;
};
