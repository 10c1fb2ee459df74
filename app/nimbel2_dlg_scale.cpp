// The main window at the display scale it is on: the banner made for that scale, its icons at their
// sizes there, the window where the system suggests when the scale changes, and room for a page that
// the tab cannot hold.
#include "app/nimbel2_dlg.h"

#include <iterator>

#include "framework/window/application.h"
#include "framework/window/display_scale.h"
#include "framework/window/scale_choice.h"
#include "resources/resource.h"

namespace {

constexpr unsigned kBannerScales[] = {100, 125, 150, 200};
constexpr WORD kBannerIds[] = {IDB_BANNER, IDB_BANNER_125, IDB_BANNER_150, IDB_BANNER_200};
static_assert(std::size(kBannerScales) == std::size(kBannerIds), "a picture per scale");

// The buttons below the tab, which stay centred under it when it grows.
constexpr int kButtonsBelowTab[] = {IDC_HIDE, IDC_HELP_BUTTON, IDOK};

void ReplaceIcon(HICON& held, HICON loaded) {
    if (!loaded) return;
    if (held) DestroyIcon(held);
    held = loaded;
}

void Move(HWND control, int dx, int dy) {
    HWND parent = GetParent(control);
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    SetWindowPos(control, nullptr, place.left + dx, place.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A drop-down combo box is sized with its list: its window rectangle holds the edit field only.
void WidenComboBox(HWND combo, int dx) {
    RECT dropped;
    if (!SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped))) return;
    SetWindowPos(combo, nullptr, 0, 0, dropped.right - dropped.left + dx, dropped.bottom - dropped.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

HWND CNimbel2Dlg::FindBanner() const {
    for (HWND child = GetWindow(Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char className[16] = {};
        GetClassNameA(child, className, sizeof className);
        if (lstrcmpiA(className, "Static") == 0 && (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP)
            return child;
    }
    return nullptr;
}

// At 100 % the template's own banner stays; the static control takes the size of a new picture.
void CNimbel2Dlg::ApplyScale(UINT dpi) {
    HINSTANCE resources = Application::ResourceInstance();
    ReplaceIcon(appIcon, LoadIconAt(resources, IDI_APP, IconSize::Large, dpi));
    ReplaceIcon(smallIcon, LoadIconAt(resources, IDI_APP, IconSize::Small, dpi));
    SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(appIcon));
    SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));

    const WORD bannerId = kBannerIds[ChooseScale(dpi, kBannerScales, std::size(kBannerScales))];
    HWND bannerControl = FindBanner();
    if (!bannerControl || (bannerId == IDB_BANNER && !banner)) return;
    auto* picture = static_cast<HBITMAP>(LoadImageA(resources, MAKEINTRESOURCEA(bannerId), IMAGE_BITMAP, 0, 0, 0));
    if (!picture) return;
    // The picture it showed before: the template's, which nothing else holds, or the last one loaded.
    if (auto* shown = reinterpret_cast<HBITMAP>(
            SendMessageA(bannerControl, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture))))
        DeleteObject(shown);
    banner = picture;
}

void CNimbel2Dlg::OnDpiChanged(UINT dpi, const RECT& suggested) {
    SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ApplyScale(dpi);
}

// The window grows around its centre by what the tab grew; the selector spans the wider window and the
// buttons keep their places under the tab.
void CNimbel2Dlg::MakeRoomForPages(SIZE growth) {
    RECT frame;
    GetWindowRect(Handle(), &frame);
    SetWindowPos(Handle(), nullptr, frame.left - growth.cx / 2, frame.top - growth.cy / 2,
                 frame.right - frame.left + growth.cx, frame.bottom - frame.top + growth.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (adapterSelector.Handle()) WidenComboBox(adapterSelector.Handle(), growth.cx);
    for (int id : kButtonsBelowTab) {
        if (HWND button = GetDlgItem(Handle(), id)) Move(button, growth.cx / 2, growth.cy);
    }
}
