// The icons of a dialog's template at the display scale: the dialog loads each again from the image
// its resource holds for the large icon size of a new scale, as the top-level window hears of the
// scale (WM_DPICHANGED) and as a child window hears of it after its parent, and destroys those
// it loaded.
#include "framework/window/dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/window/display_scale.h"
#include "tests/wine/framework/icon_template.h"

namespace {

class IconDialog : public Dialog {
public:
    IconDialog() : Dialog(IDD_ICON_TEST) {}
};

std::vector<HWND> IconStatics(HWND dialog) {
    std::vector<HWND> icons;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) icons.push_back(child);
    return icons;
}

HICON ShownIcon(HWND control) { return reinterpret_cast<HICON>(SendMessageA(control, STM_GETICON, 0, 0)); }

// The colour bits of an icon, as a 32-bit top-down image; empty for no icon.
std::vector<DWORD> IconBits(HICON icon, SIZE& size) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return {};
    BITMAP description{};
    GetObjectA(info.hbmColor, sizeof description, &description);
    size = {description.bmWidth, description.bmHeight};
    BITMAPINFOHEADER header{sizeof header, size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<DWORD> bits(static_cast<size_t>(size.cx) * size.cy);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, info.hbmColor, 0, size.cy, bits.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bits;
}

// The image the resource holds for that size, as LoadImage takes it without stretching.
std::vector<DWORD> ResourceBits(WORD id, int pixels) {
    HICON icon = static_cast<HICON>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_ICON, pixels, pixels, 0));
    SIZE size{};
    std::vector<DWORD> bits = IconBits(icon, size);
    if (icon) DestroyIcon(icon);
    return bits;
}

void ExpectIcons(HWND dialog, int pixels, const char* when) {
    const std::vector<HWND> icons = IconStatics(dialog);
    ASSERT_EQ(icons.size(), 2u);
    const WORD resources[] = {IDI_TEST_GLOBE, IDI_TEST_CARD};
    for (size_t i = 0; i < icons.size(); ++i) {
        SIZE size{};
        const std::vector<DWORD> shown = IconBits(ShownIcon(icons[i]), size);
        EXPECT_EQ(size.cx, pixels) << when << ", icon " << i;
        EXPECT_EQ(size.cy, pixels) << when << ", icon " << i;
        EXPECT_EQ(shown, ResourceBits(resources[i], pixels)) << when << ": icon " << i << " is its own resource's image";
        RECT place;
        GetWindowRect(icons[i], &place);
        EXPECT_EQ(place.right - place.left, pixels) << when << ": the control takes the icon's size";
    }
}

TEST(DialogIconsTest, EachNewScaleTakesTheImageMadeForIt) {
    const UINT dpi = WindowDpi(nullptr);
    IconDialog dialog;
    ASSERT_TRUE(dialog.Create(nullptr));
    ExpectIcons(dialog.Handle(), SystemMetricAt(SM_CXICON, dpi), "as created");

    RECT place;
    GetWindowRect(dialog.Handle(), &place);
    const UINT larger = dpi * 2;
    SendMessageA(dialog.Handle(), WM_DPICHANGED, MAKEWPARAM(larger, larger), reinterpret_cast<LPARAM>(&place));
    ExpectIcons(dialog.Handle(), SystemMetricAt(SM_CXICON, larger), "at twice the scale");
    const HICON loaded = ShownIcon(IconStatics(dialog.Handle())[0]);

    // A child dialog takes the scale of the window it is on, which here is the session's.
    SendMessageA(dialog.Handle(), kDpiChangedAfterParent, 0, 0);
    ExpectIcons(dialog.Handle(), SystemMetricAt(SM_CXICON, dpi), "after its parent");
    ICONINFO info{};
    EXPECT_FALSE(GetIconInfo(loaded, &info)) << "the icon it replaced was destroyed";
}

}  // namespace
