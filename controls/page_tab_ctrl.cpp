#include "controls/page_tab_ctrl.h"

#include <algorithm>

#include "framework/window/display_scale.h"
#include "framework/window/visual_style.h"
#include "framework/window/window_hook.h"

int CPageTabCtrl::AddTab(const char* title) {
    const int index = InsertItem(tabCount, title, 0);
    if (index >= 0) tabCount = index + 1;
    return index;
}

void CPageTabCtrl::AddPage(const char* title, HWND page) {
    const int index = AddTab(title);
    if (index >= 0) SetPage(index, page);
}

void CPageTabCtrl::SetPage(int index, HWND page) {
    HWND previous = PageOf(index);
    if (!SetItemParam(index, reinterpret_cast<LPARAM>(page))) return;
    UseTabPageBackground(page);
    // Right after the page it replaces in the z-order, which is also the order of keyboard navigation;
    // a first page keeps the place its creation gave it.
    Place(page, previous, previous ? SWP_NOACTIVATE : SWP_NOZORDER | SWP_NOACTIVATE);
    if (previous) ShowWindow(previous, SW_HIDE);
    ShowWindow(page, GetCurSel() == index ? SW_SHOW : SW_HIDE);
}

RECT CPageTabCtrl::DisplayArea() const {
    RECT area{};
    GetClientRect(handle, &area);
    SendMessageA(handle, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    return area;
}

// A page laid out in a font that grows faster with the display scale than the main window's can be
// larger than the area at some scales; the control then grows as a property sheet does for its largest
// page, and never cuts a page down.
void CPageTabCtrl::Place(HWND page, HWND insertAfter, UINT flags) {
    RECT pageRect{};
    GetWindowRect(page, &pageRect);
    RECT area = DisplayArea();
    const SIZE growth{std::max(0L, (pageRect.right - pageRect.left) - (area.right - area.left)),
                      std::max(0L, (pageRect.bottom - pageRect.top) - (area.bottom - area.top))};
    if (growth.cx > 0 || growth.cy > 0) {
        RECT own{};
        GetWindowRect(handle, &own);
        SetWindowPos(handle, nullptr, 0, 0, own.right - own.left + growth.cx, own.bottom - own.top + growth.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        area = DisplayArea();
        PlaceAll();
        if (onGrowth) onGrowth(growth);
    }
    SetWindowPos(page, insertAfter, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 flags | SWP_FRAMECHANGED);
}

// The pages that the tabs have so far, each given the whole display area again.
void CPageTabCtrl::PlaceAll() {
    const RECT area = DisplayArea();
    for (int tab = 0; tab < tabCount; ++tab) {
        if (HWND page = PageOf(tab))
            SetWindowPos(page, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

bool CPageTabCtrl::OnReflectedNotify(NMHDR* header, LRESULT& result) {
    switch (header->code) {
    case TCN_SELCHANGING:
        OnSelectionChanging();
        break;
    case TCN_SELCHANGE:
        OnSelectionChanged();
        break;
    default:
        return false;
    }
    // Changing: 0 lets the change happen. Changed: the result is not read.
    result = 0;
    return true;
}

// When the scale changes the system sizes the control and its pages anew. The control takes the new
// scale first; then each page fills the new display area, and the control grows again if a page
// needs it.
bool CPageTabCtrl::OnControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message != kDpiChangedAfterParent) return false;
    result = CallWindowOwnProcedure(handle, message, wParam, lParam);
    for (int tab = 0; tab < tabCount; ++tab) {
        if (HWND page = PageOf(tab)) Place(page, nullptr, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return true;
}

void CPageTabCtrl::OnSelectionChanging() {
    previousTab = GetCurSel();
}

void CPageTabCtrl::OnSelectionChanged() {
    const int current = GetCurSel();
    if (HWND left = PageOf(previousTab)) ShowWindow(left, SW_HIDE);
    if (HWND shown = PageOf(current)) ShowWindow(shown, SW_SHOW);
}

HWND CPageTabCtrl::PageOf(int tab) const {
    return reinterpret_cast<HWND>(GetItemParam(tab));
}
