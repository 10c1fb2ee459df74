#include "controls/page_tab_ctrl.h"

void CPageTabCtrl::AddPage(const char* title, HWND page) {
    const int index = pageCount;
    InsertItem(index, title, reinterpret_cast<LPARAM>(page));
    SetWindowPos(page, nullptr, pageOrigin.x, pageOrigin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    ShowWindow(page, index == 0 ? SW_SHOW : SW_HIDE);
    pageCount = index + 1;
}

void CPageTabCtrl::ReplacePage(int index, HWND page) {
    HWND previous = PageOf(index);
    if (!previous || !SetItemParam(index, reinterpret_cast<LPARAM>(page))) return;
    // Right after the old page in the z-order, which is also the order of keyboard navigation.
    SetWindowPos(page, previous, pageOrigin.x, pageOrigin.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    const bool selected = GetCurSel() == index;
    ShowWindow(previous, SW_HIDE);
    ShowWindow(page, selected ? SW_SHOW : SW_HIDE);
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
