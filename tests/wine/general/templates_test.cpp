// The two templates as laid out: every control in template order with its class, kind, text, identifier
// and rectangle, and the dialogs' own styles and fonts.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/wine/general/ui_helpers.h"
#include "tests/wine/support/template_layout.h"

namespace {

// Names what a control is by window class and type style together: the first three are statics,
// the last two are buttons.
enum class Kind { Left, Right, Icon, Group, Push };

using ControlRow = TemplateRow<Kind>;

// Rows follow the template's order, which is also the creation and tab order, so moving a row is a
// change of the expected dialog. Rectangles are x, y, width and height in dialog units, not
// pixels. Value fields have an empty text here because the template itself carries none; captions
// share IDC_STATIC and can be told apart only by position in the list.
const ControlRow kGeneralPage[] = {
    {Kind::Right, "MAC Address:", IDC_STATIC, 132, 29, 46, 8},
    {Kind::Left, "", IDC_MAC_ADDRESS, 182, 29, 65, 8},
    {Kind::Right, "IP Address:", IDC_STATIC, 34, 29, 37, 8},
    {Kind::Left, "", IDC_IP_ADDRESS, 78, 29, 50, 8},
    {Kind::Left, "Hardware Status:", IDC_STATIC, 70, 93, 56, 8},
    {Kind::Left, "", IDC_HARDWARE_STATUS, 134, 93, 105, 8},
    {Kind::Left, "Host Name:", IDC_STATIC, 26, 3, 38, 8},
    {Kind::Left, "", IDC_HOST_NAME, 66, 3, 58, 8},
    {Kind::Group, "TCP/IP", IDC_TCPIP_GROUP, 12, 16, 240, 65},
    {Kind::Left, "Gateway:", IDC_STATIC, 40, 53, 31, 8},
    {Kind::Left, "", IDC_GATEWAY, 78, 53, 51, 8},
    {Kind::Left, "Subnet Mask:", IDC_STATIC, 26, 40, 45, 8},
    {Kind::Left, "", IDC_SUBNET_MASK, 78, 40, 51, 8},
    {Kind::Left, "DNS:", IDC_STATIC, 160, 53, 18, 8},
    {Kind::Left, "WINS:", IDC_STATIC, 156, 40, 22, 8},
    {Kind::Left, "", IDC_WINS_SERVER, 182, 40, 65, 8},
    {Kind::Group, "Hardware", IDC_STATIC, 12, 83, 240, 62},
    {Kind::Left, "IRQ:", IDC_STATIC, 110, 104, 16, 8},
    {Kind::Left, "", IDC_IRQ, 132, 104, 44, 8},
    {Kind::Left, "I/O Range:", IDC_STATIC, 88, 117, 37, 8},
    {Kind::Left, "", IDC_IO_RANGE, 132, 117, 43, 8},
    {Kind::Icon, nullptr, IDC_STATIC, 32, 109, 21, 20},
    {Kind::Left, "Memory Range:", IDC_STATIC, 74, 128, 51, 8},
    {Kind::Left, "", IDC_MEMORY_RANGE, 132, 128, 80, 8},
    {Kind::Left, "DHCP:", IDC_STATIC, 48, 64, 23, 8},
    {Kind::Left, "", IDC_DHCP_STATE, 78, 64, 33, 8},
    {Kind::Push, "Info", IDC_DHCP_INFO, 117, 64, 26, 11},
    {Kind::Push, "Network Connections", IDC_NETWORK_CONNECTIONS, 88, 149, 85, 15},
    {Kind::Left, "Domain:", IDC_STATIC, 146, 3, 27, 8},
    {Kind::Left, "", IDC_DOMAIN, 176, 3, 77, 8},
    {Kind::Left, "", IDC_DNS_SERVERS, 182, 53, 65, 21},
};

// Unlike the page's value fields, the three values here start as "N/A", so that is what the dialog
// shows until a program sets them.
const ControlRow kDhcpInfo[] = {
    {Kind::Left, "DHCP Server:", IDC_STATIC, 31, 4, 47, 8},
    {Kind::Left, "Lease Obtained:", IDC_STATIC, 21, 16, 54, 8},
    {Kind::Left, "Lease Expires:", IDC_STATIC, 27, 28, 51, 8},
    {Kind::Push, "Close", IDOK, 65, 47, 54, 14},
    {Kind::Left, "N/A", IDC_DHCP_SERVER, 85, 4, 77, 8},
    {Kind::Left, "N/A", IDC_LEASE_OBTAINED, 83, 16, 77, 8},
    {Kind::Left, "N/A", IDC_LEASE_EXPIRES, 83, 28, 77, 8},
};

// Does nothing but accept the initial focus, so the controls keep the texts and styles the
// template gave them. Returning FALSE for other messages leaves them to the default dialog
// handling.
INT_PTR CALLBACK PlainDialog(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

// Needs both the class and the type bits, since static and button styles reuse the same low values
// with different meanings.
bool HasKind(HWND control, Kind kind) {
    char className[32] = {};
    GetClassNameA(control, className, sizeof className);
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    const bool isStatic = lstrcmpiA(className, "Static") == 0, isButton = lstrcmpiA(className, "Button") == 0;
    switch (kind) {
    // SS_LEFT is zero, so it cannot be tested as a bit; the whole type field has to be masked out
    // and compared.
    case Kind::Left: return isStatic && (style & SS_TYPEMASK) == SS_LEFT;
    case Kind::Right: return isStatic && (style & SS_TYPEMASK) == SS_RIGHT;
    case Kind::Icon: return isStatic && (style & SS_TYPEMASK) == SS_ICON;
    case Kind::Group: return isButton && (style & BS_TYPEMASK) == BS_GROUPBOX;
    case Kind::Push: return isButton && (style & BS_TYPEMASK) == BS_PUSHBUTTON;
    }
    // Reached only for a value outside the enumeration, as each case returns.
    return false;
}

// A static with an icon takes the icon's size when it is created, so its final extent need not be
// the one written in the template.
bool SizesItself(Kind kind) {
    return kind == Kind::Icon;
}

// A dialog that uses the system font answers WM_GETFONT with null. GetObjectA then fills nothing
// and the zeroed structure yields an empty name, which fails the comparison instead of reading
// garbage.
std::string FontName(HWND dialog) {
    LOGFONTA font{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfFaceName;
}

// Gives both templates a window to belong to: it becomes the parent of the child page and the
// owner of the popup dialog.
class TemplateTest : public testing::Test {
protected:
    void SetUp() override {
        host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
    }
    // Destroying the host also destroys its child and owned windows, so a test that stops at a
    // failed assertion leaves no dialog behind.
    void TearDown() override { DestroyWindow(host); }

    HWND Open(UINT templateId) {
        return CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(templateId), host, PlainDialog, 0);
    }

    HWND host = nullptr;
};

TEST_F(TemplateTest, GeneralPageIsAChildWithoutCaption) {
    HWND page = Open(IDD_GENERAL);
    ASSERT_TRUE(page);
    const LONG style = GetWindowLongA(page, GWL_STYLE);
    EXPECT_TRUE(style & WS_CHILD);
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME; comparing with zero demands that neither
    // is set.
    EXPECT_EQ(style & WS_CAPTION, 0);
    // The template's 261 by 167 dialog units become pixels through the page's own font. As the
    // rectangle starts at 0, 0, its right and bottom are the width and height to compare with the
    // client area.
    RECT size{0, 0, 261, 167}, client;
    MapDialogRect(page, &size);
    GetClientRect(page, &client);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
    EXPECT_EQ(FontName(page), "MS Sans Serif");
    ExpectTemplateControls(page, kGeneralPage, HasKind, SizesItself);
}

TEST_F(TemplateTest, DhcpInfoIsSystemModalOnTopWithoutSystemMenu) {
    HWND dialog = Open(IDD_DHCP_INFO);
    ASSERT_TRUE(dialog);
    const LONG style = GetWindowLongA(dialog, GWL_STYLE), exStyle = GetWindowLongA(dialog, GWL_EXSTYLE);
    EXPECT_TRUE(style & WS_POPUP);
    // Compared with the full mask because a border alone would already make the masked value
    // nonzero.
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_EQ(style & WS_SYSMENU, 0) << "no close box";
    EXPECT_TRUE(style & DS_SYSMODAL);
    EXPECT_TRUE(style & DS_MODALFRAME);
    EXPECT_TRUE(style & DS_SETFOREGROUND);
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
    EXPECT_TRUE(exStyle & WS_EX_STATICEDGE);
    EXPECT_EQ(WindowText(dialog), "DHCP Information");
    EXPECT_EQ(FontName(dialog), "Arial");
    // The template size covers the client area only; caption and frame come on top of it, so the
    // window rectangle would not match.
    RECT size{0, 0, 179, 66}, client;
    MapDialogRect(dialog, &size);
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
    ExpectTemplateControls(dialog, kDhcpInfo, HasKind, SizesItself);
    DestroyWindow(dialog);
}

}  // namespace
