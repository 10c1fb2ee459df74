// The framework's ActiveX host with the ping control: made from both template formats at its
// rectangle and place in the tab order, sited with ambient properties, given its saved state, its
// events routed through the dialog's sink map, and destroyed with the dialog.
#include <windows.h>
#include <commctrl.h>
#include <ocidl.h>
#include <olectl.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/activex/control_container.h"
#include "tests/wine/control_host/host_dialog.h"
#include "tests/wine/control_host/host_templates.h"
#include "tests/wine/support/ping_library.h"

using Microsoft::WRL::ComPtr;

namespace {

// Dispatch identifiers handed straight to the wrapper: 1 and 6 are used as properties, 7 as a
// method.
constexpr DISPID kResponseTime = 1;
constexpr DISPID kRemoteHost = 6;
constexpr DISPID kPingOnce = 7;

// Each test gets a fresh registration of the library and at most one dialog in host. The members
// are destroyed in reverse order, so the library object outlives the dialog that uses its
// controls.
class ActiveXHost : public testing::Test {
protected:
    void SetUp() override {
        // SUCCEEDED also accepts S_FALSE, which OLE returns when the thread was initialised
        // before; that call too needs its matching OleUninitialize in TearDown.
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        ASSERT_TRUE(library.Loaded());
        ASSERT_EQ(library.Register(), S_OK);
    }
    void TearDown() override {
        // The dialog goes first, because its controls are COM objects living in this thread's
        // apartment and have to be released while OLE is still running.
        host.reset();
        OleUninitialize();
    }

    // A failed Create is recorded with EXPECT because the ASSERT macros need a function returning
    // void. The reference stays valid until host is reset or Open is called again.
    HostDialog& Open(UINT templateId) {
        host = std::make_unique<HostDialog>(templateId);
        EXPECT_TRUE(host->Create(nullptr));
        return *host;
    }
    HWND Item(int id) const { return GetDlgItem(host->Handle(), id); }
    // Gives null when the dialog hosts no control under the id, so the tests assert on the result
    // before calling through it.
    IOleObject* Object(UINT id) const {
        HostedControl* hosted = host->Controls().Find(id);
        return hosted ? hosted->Object() : nullptr;
    }

    PingLibrary library;
    std::unique_ptr<HostDialog> host;
};

class BothTemplates : public ActiveXHost, public testing::WithParamInterface<UINT> {};

TEST_P(BothTemplates, MakesEachControlAtItsRectangleInItsPlaceOfTheTabOrder) {
    HostDialog& dialog = Open(GetParam());
    // The flag was recorded by HostDialog at the start of its OnInitDialog, so it can be checked
    // here after creation has finished.
    EXPECT_TRUE(dialog.controlMadeBeforeInit) << "made before OnInitDialog";
    ASSERT_TRUE(dialog.ControlCreated(IDC_PING));
    ASSERT_TRUE(dialog.ControlCreated(IDC_SECOND_PING));
    HWND control = Item(IDC_PING);
    ASSERT_NE(control, nullptr) << "the control's own window carries its id";
    char className[64] = {};
    GetClassNameA(control, className, sizeof className);
    EXPECT_STREQ(className, "NimbelPingControl");
    EXPECT_EQ(GetParent(control), dialog.Handle());

    // The template's rectangle in dialog units. MapDialogRect scales x by a quarter of the font's
    // base width and y by an eighth of its height: with base units of 8 by 16 pixels, {10, 20, 24,
    // 33} becomes {20, 40, 48, 66}.
    RECT expected{10, 20, 24, 33};
    MapDialogRect(dialog.Handle(), &expected);
    RECT actual{};
    GetWindowRect(control, &actual);
    // GetWindowRect answers in screen coordinates, so both corners are converted to the dialog's
    // client area, where the expected rectangle lies.
    MapWindowPoints(nullptr, dialog.Handle(), reinterpret_cast<POINT*>(&actual), 2);
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);

    // Dialogs tab through sibling windows in their z-order, so following GW_HWNDNEXT from
    // IDC_BEFORE to IDC_AFTER proves the tab order and that nothing else sits between them.
    EXPECT_EQ(GetWindow(Item(IDC_BEFORE), GW_HWNDNEXT), control);
    EXPECT_EQ(GetWindow(control, GW_HWNDNEXT), Item(IDC_SECOND_PING));
    EXPECT_EQ(GetWindow(Item(IDC_SECOND_PING), GW_HWNDNEXT), Item(IDC_AFTER));
    EXPECT_TRUE(GetWindowLongA(control, GWL_STYLE) & WS_TABSTOP);
    char text[16] = {};
    GetWindowTextA(Item(IDC_SECOND_PING), text, sizeof text);
    EXPECT_STREQ(text, GetParam() == IDD_HOST_EXTENDED ? "Second" : "") << "the template's window name";
    EXPECT_TRUE(GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE);
}

INSTANTIATE_TEST_SUITE_P(Formats, BothTemplates, testing::Values(IDD_HOST_CLASSIC, IDD_HOST_EXTENDED),
                         [](const testing::TestParamInfo<UINT>& paramInfo) {
                             return std::string(paramInfo.param == IDD_HOST_CLASSIC ? "Classic" : "Extended");
                         });

// Erases the dialog in a colour of its own, as a themed page draws the tab's body.
LRESULT CALLBACK GreenBackground(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message != WM_ERASEBKGND) return DefSubclassProc(window, message, wParam, lParam);
    RECT client;
    GetClientRect(window, &client);
    HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
    FillRect(reinterpret_cast<HDC>(wParam), &client, green);
    DeleteObject(green);
    // A nonzero result says the background is erased. Passing the message on as well would let the
    // dialog paint its own colour over the green.
    return 1;
}

// Beside its picture (a monitor on a foot, in the lower corners) the control shows what its dialog
// draws behind it, not a colour of its own.
TEST_F(ActiveXHost, ShowsItsDialogsBackgroundBesideItsPicture) {
    HostDialog& dialog = Open(IDD_HOST_EXTENDED);
    // Installed while the dialog is still to be shown and redrawn, so the painting forced below
    // already goes through the green background.
    ASSERT_TRUE(SetWindowSubclass(dialog.Handle(), GreenBackground, 1, 0));
    ShowWindow(dialog.Handle(), SW_SHOWNA);
    HWND control = Item(IDC_PING);
    ASSERT_NE(control, nullptr);
    // RDW_UPDATENOW makes the painting happen before the call returns, and RDW_ALLCHILDREN
    // includes the control; without them the pixels read next could be from before the green was
    // drawn.
    RedrawWindow(dialog.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT client;
    GetClientRect(control, &client);
    HDC dc = GetDC(control);
    // The right and bottom of a client rectangle lie just outside it, hence the minus one. For an
    // area of 24 by 24 pixels the three points read are (0, 23), (23, 23) and (12, 8).
    EXPECT_EQ(GetPixel(dc, 0, client.bottom - 1), RGB(0, 200, 0));
    EXPECT_EQ(GetPixel(dc, client.right - 1, client.bottom - 1), RGB(0, 200, 0));
    EXPECT_NE(GetPixel(dc, client.right / 2, client.bottom / 3), RGB(0, 200, 0)) << "the picture covers its middle";
    ReleaseDC(control, dc);
    // The procedure and the identifier 1 must be the pair given to SetWindowSubclass, or nothing
    // is removed.
    RemoveWindowSubclass(dialog.Handle(), GreenBackground, 1);
}

TEST_F(ActiveXHost, GivesTheControlItsSavedStateFromTheTemplate) {
    Open(IDD_HOST_EXTENDED);
    ASSERT_NE(Object(IDC_PING), nullptr);
    SIZEL extent{};
    ASSERT_EQ(Object(IDC_PING)->GetExtent(DVASPECT_CONTENT, &extent), S_OK);
    // Extents are in hundredths of a millimetre, so this is 6 by 4 mm. It has to come from the
    // saved state, not from the rectangle the template gives the control.
    EXPECT_EQ(extent.cx, 600);
    EXPECT_EQ(extent.cy, 400);
}

TEST_F(ActiveXHost, SizesAControlWithoutSavedStateToItsRectangle) {
    Open(IDD_HOST_CLASSIC);
    ASSERT_NE(Object(IDC_SECOND_PING), nullptr);
    SIZEL extent{};
    ASSERT_EQ(Object(IDC_SECOND_PING)->GetExtent(DVASPECT_CONTENT, &extent), S_OK);
    RECT area{};
    GetClientRect(Item(IDC_SECOND_PING), &area);
    HDC screen = GetDC(nullptr);
    // Converts pixels to hundredths of a millimetre, 2540 to the inch. At 96 dots per inch a
    // control 24 pixels wide gives 24 * 2540 / 96 = 635.
    const LONG expectedWidth = MulDiv(area.right, 2540, GetDeviceCaps(screen, LOGPIXELSX));
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(extent.cx, expectedWidth);
    // This can tell the two sizes apart only while the rectangle is not 21 pixels wide at 96 dots
    // per inch, since 21 * 2540 / 96 also rounds to 556.
    EXPECT_NE(extent.cx, 556) << "not the control's default";
}

TEST_F(ActiveXHost, SitesTheControlWithTheDialogsAmbientProperties) {
    HostDialog& dialog = Open(IDD_HOST_EXTENDED);
    ASSERT_NE(Object(IDC_PING), nullptr);
    ComPtr<IOleClientSite> site;
    // GetClientSite hands over a counted reference, which the ComPtr releases. The other site
    // interfaces are then queried from this same object.
    ASSERT_EQ(Object(IDC_PING)->GetClientSite(&site), S_OK);
    ASSERT_NE(site, nullptr);
    ComPtr<IOleInPlaceSite> inPlace;
    EXPECT_EQ(site.As(&inPlace), S_OK);
    HWND siteWindow = nullptr;
    EXPECT_EQ(inPlace->GetWindow(&siteWindow), S_OK);
    EXPECT_EQ(siteWindow, dialog.Handle());
    ComPtr<IOleControlSite> controlSite;
    EXPECT_EQ(site.As(&controlSite), S_OK);

    ComPtr<IDispatch> ambient;
    ASSERT_EQ(site.As(&ambient), S_OK);
    DISPPARAMS none{};
    // One variant takes the results in turn. The boolean and the colour own nothing and may simply
    // be overwritten, but the font is a counted reference and needs the VariantClear further down.
    VARIANT value;
    VariantInit(&value);
    ASSERT_EQ(ambient->Invoke(DISPID_AMBIENT_USERMODE, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr), S_OK);
    EXPECT_EQ(V_VT(&value), VT_BOOL);
    // VARIANT_TRUE is -1, not 1. User mode tells the control that it is running, not being
    // designed.
    EXPECT_EQ(V_BOOL(&value), VARIANT_TRUE);
    ASSERT_EQ(ambient->Invoke(DISPID_AMBIENT_BACKCOLOR, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr), S_OK);
    COLORREF background = 0;
    // An OLE_COLOR may hold a system colour's index instead of an RGB value, so it is translated
    // before being compared with the button face colour.
    EXPECT_EQ(OleTranslateColor(static_cast<OLE_COLOR>(V_I4(&value)), nullptr, &background), S_OK);
    EXPECT_EQ(background, GetSysColor(COLOR_BTNFACE));

    ASSERT_EQ(ambient->Invoke(DISPID_AMBIENT_FONT, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr), S_OK);
    ASSERT_EQ(V_VT(&value), VT_DISPATCH);
    ComPtr<IFont> font;
    ASSERT_EQ(V_DISPATCH(&value)->QueryInterface(IID_PPV_ARGS(&font)), S_OK);
    BSTR name = nullptr;
    ASSERT_EQ(font->get_Name(&name), S_OK);
    // The face the dialog's font was given, as the system found it.
    HDC dc = GetDC(dialog.Handle());
    // Selecting the dialog's font lets GetTextFaceW report the face really in use, which can
    // differ from the requested name when the system substitutes a font.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(dialog.Handle(), WM_GETFONT, 0, 0)));
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    ReleaseDC(dialog.Handle(), dc);
    EXPECT_STREQ(name, face);
    // The caller owns the string returned by get_Name.
    SysFreeString(name);
    VariantClear(&value);
    // An identifier the site does not know must be refused with this code, so that a control can
    // fall back to its own default.
    EXPECT_EQ(ambient->Invoke(-1, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
}

TEST_F(ActiveXHost, RoutesEventsThroughTheSinkMapWithTypedArguments) {
    HostDialog& dialog = Open(IDD_HOST_EXTENDED);
    ASSERT_TRUE(dialog.ping.IsAttached()) << "bound by the dialog's data exchange";
    ASSERT_TRUE(dialog.ping.SetProperty(kRemoteHost, std::string("127.0.0.1")));
    short answered = 0;
    ASSERT_TRUE(dialog.ping.InvokeMethod(kPingOnce, answered));
    EXPECT_EQ(answered, 1);
    long time = -1;
    // Read before the second request, which replaces the response time; the value is compared with
    // the first event's argument below.
    ASSERT_TRUE(dialog.ping.GetProperty(kResponseTime, time));
    ASSERT_TRUE(dialog.ping.SetProperty(kRemoteHost, std::string("no-such-host.nimbel.invalid")));
    ASSERT_TRUE(dialog.ping.InvokeMethod(kPingOnce, answered));
    EXPECT_EQ(answered, 0);

    const auto handled = dialog.Handled();
    // Two requests leave exactly two records, so the unanswered one raised the timeout event
    // without the separate notice, which HostDialog would have recorded as a third.
    ASSERT_EQ(handled.size(), 2u);
    EXPECT_EQ(handled[0].name, "replied");
    EXPECT_EQ(handled[0].number, time);
    EXPECT_EQ(handled[1].name, "timed out");
    EXPECT_EQ(handled[1].number, 11018);
    EXPECT_EQ(handled[1].text, "Host not found.");
}

TEST_F(ActiveXHost, OnlyTheControlNamedInTheMapReachesItsHandlers) {
    HostDialog& dialog = Open(IDD_HOST_EXTENDED);
    CPingctrl1 second;
    // This wrapper is attached by window handle, outside the dialog's data exchange. The sink map
    // has entries for control 200 only, so what control 201 raises leaves the count at zero.
    second.Attach(Item(IDC_SECOND_PING));
    ASSERT_TRUE(second.IsAttached());
    ASSERT_TRUE(second.SetRemoteHost("127.0.0.1"));
    ASSERT_TRUE(second.PingOnce());
    EXPECT_EQ(dialog.handledCount.load(), 0u);
}

TEST_F(ActiveXHost, DestroysTheControlsWithTheDialog) {
    HostDialog& dialog = Open(IDD_HOST_EXTENDED);
    HWND control = Item(IDC_PING);
    ASSERT_NE(control, nullptr);
    // S_FALSE means that objects of the library are still alive. It is checked first so that the
    // S_OK at the end proves a change.
    EXPECT_EQ(library.CanUnloadNow(), S_FALSE);
    DestroyWindow(dialog.Handle());
    EXPECT_FALSE(IsWindow(control));
    // Only the window is gone at this point. The HostDialog object still exists, so the reference
    // may be used until the reset below.
    EXPECT_FALSE(dialog.ControlCreated(IDC_PING));
    host.reset();
    EXPECT_EQ(library.CanUnloadNow(), S_OK) << "no object of the library is left";
}

TEST_F(ActiveXHost, AModalDialogHostsItsControlsToo) {
    host = std::make_unique<HostDialog>(IDD_HOST_EXTENDED);
    // Filled in while the dialog is up, because its window and controls are gone once DoModal
    // returns. It belongs to the test and so outlives the dialog that refers to it.
    struct Seen {
        bool created = false;
        bool attached = false;
    } seen;
    // The dialog ends itself from its first queued message, after its initialisation.
    class ClosingDialog : public HostDialog {
    public:
        explicit ClosingDialog(Seen& record) : HostDialog(IDD_HOST_EXTENDED), seen(record) {}

    protected:
        bool OnInitDialog() override {
            const bool result = HostDialog::OnInitDialog();
            PostMessageA(Handle(), WM_APP, 0, 0);
            return result;
        }
        bool OnMessage(UINT message, WPARAM, LPARAM, LRESULT&) override {
            if (message != WM_APP) return false;
            seen.created = ControlCreated(IDC_PING) && GetDlgItem(Handle(), IDC_PING);
            seen.attached = ping.IsAttached();
            // The value given here is what DoModal returns to the test.
            EndDialog(IDOK);
            return true;
        }

    private:
        Seen& seen;
    };
    auto modal = std::make_unique<ClosingDialog>(seen);
    EXPECT_EQ(modal->DoModal(), IDOK);
    EXPECT_TRUE(seen.created);
    EXPECT_TRUE(seen.attached);
    modal.reset();
    host.reset();
    EXPECT_EQ(library.CanUnloadNow(), S_OK);
}

TEST_F(ActiveXHost, ADialogWhoseControlClassIsNotRegisteredStillComesUp) {
    // Open also expects Create to succeed, so a control that cannot be made must not bring down
    // the whole dialog.
    HostDialog& dialog = Open(IDD_HOST_UNREGISTERED);
    ASSERT_NE(dialog.Handle(), nullptr);
    EXPECT_FALSE(dialog.ControlCreated(IDC_PING));
    EXPECT_EQ(Item(IDC_PING), nullptr);
    EXPECT_NE(Item(IDC_AFTER), nullptr);
    // The neighbours follow each other directly: no placeholder window is left where the control
    // would have been.
    EXPECT_EQ(GetWindow(Item(IDC_BEFORE), GW_HWNDNEXT), Item(IDC_AFTER));
    EXPECT_FALSE(dialog.ping.IsAttached());
    EXPECT_FALSE(dialog.ping.SetRemoteHost("127.0.0.1"));
    EXPECT_FALSE(dialog.ping.PingOnce());
    // ResponseTime has no way to report failure, so an unattached wrapper answers 0.
    EXPECT_EQ(dialog.ping.ResponseTime(), 0);
}

}  // namespace
