// Links attached to the static texts of a dialog, driven with the messages the system sends them.
// The shell is stood in for, so these tests count the opens without starting anything.
#include "controls/hyperlink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/window/dialog.h"
#include "framework/window/display_scale.h"
#include "tests/wine/controls/link_template.h"
#include "tests/wine/support/message_box_watcher.h"
#include "tests/wine/support/message_pump.h"

namespace {

constexpr DWORD kBoxWaitMs = 20000;
constexpr char kPresetTarget[] = "http://www.example.com/preset";

// Takes the place of the shell at the last step of opening: all that CHyperLink does before and
// after the call still runs, and what it does next depends on the number returned here. Targets
// and show commands go into two lists in call order, so entry n of both belongs to the same open.
class CountingLink : public CHyperLink {
public:
    INT_PTR OpenUrl(const std::string& target, int show) override {
        opened.push_back(target);
        shows.push_back(show);
        return answer;
    }

    std::vector<std::string> opened;
    std::vector<int> shows;
    // ShellExecute reports success with a value above 32, so 33 is the smallest success. A test
    // that needs a failure puts 32 or less here before it activates the link.
    INT_PTR answer = 33;
};

class LinkDialog : public Dialog {
public:
    LinkDialog() : Dialog(IDD_TEST_LINKS) {}

    CountingLink left;
    CountingLink centre;
    CountingLink right;
    CountingLink middle;
    CountingLink empty;
    // Answers WM_GETFONT once set, as the system's font of a new scale would.
    HFONT scaledFont = nullptr;
    // The page's own background once set, as the dialog manager erases with it.
    HBRUSH backgroundBrush = nullptr;

protected:
    // Returning true makes result the answer to the message. With both handles null every message
    // is declined, so a test that sets neither sees the dialog's normal answers.
    bool OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result) override {
        if (message == WM_GETFONT && scaledFont) {
            result = reinterpret_cast<LRESULT>(scaledFont);
            return true;
        }
        // The answer to WM_CTLCOLORDLG is the brush the dialog's background is erased with. The
        // dialog does not own it, so the test that sets it also deletes it.
        if (message == WM_CTLCOLORDLG && backgroundBrush) {
            result = reinterpret_cast<LRESULT>(backgroundBrush);
            return true;
        }
        return false;
    }

    // Ties each link to its control by id. This happens while the dialog is being created, which
    // is why the tests can use the links as soon as Create has returned.
    void DoDataExchange(DataExchange& exchange) override {
        exchange.Bind(IDC_LEFT_LINK, left);
        exchange.Bind(IDC_CENTRE_LINK, centre);
        exchange.Bind(IDC_RIGHT_LINK, right);
        exchange.Bind(IDC_MIDDLE_LINK, middle);
        exchange.Bind(IDC_EMPTY_LINK, empty);
    }
};

RECT RectInParent(HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    // GetWindowRect answers in screen coordinates. A null source window means the screen, and the
    // count of 2 converts the rectangle as its two corner points.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

SIZE TextExtent(HWND control, HFONT font) {
    char text[256] = {};
    const int length = GetWindowTextA(control, text, sizeof text);
    HDC dc = GetDC(control);
    // A fresh device context holds the system font, so the font to measure with must be selected
    // first. The earlier one goes back before the release, because a font still selected in a
    // context cannot be deleted cleanly.
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32A(dc, text, length, &extent);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return extent;
}

// Reads the font through WM_GETFONT, as any other window would see it. For a window without a font
// GetObject fills nothing in, and the zeroed structure is returned.
LOGFONTA FontOf(HWND window) {
    LOGFONTA font{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

// Passing no rectangle only asks whether an update region exists, and FALSE keeps the question
// from erasing the background. Tests call ValidateRect first, so that a true answer comes from the
// step under test.
bool NeedsRepaint(HWND window) { return GetUpdateRect(window, nullptr, FALSE) != FALSE; }

// The dialog sits in a shown window, as a page in the main window, so that repaints are recorded.
// One window serves every test and goes with the process: Wine takes 2 s to hide a shown top-level
// window, and a hidden one records no repaints.
class HyperlinkTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The framework calls this once for each suite, and the derived fit suite shares the same
        // static window. Without the check its run would create a second host.
        if (!host)
            host = CreateWindowExA(0, "STATIC", "host", WS_POPUP | WS_VISIBLE, 0, 0, 500, 300, nullptr, nullptr,
                                   nullptr, nullptr);
    }

    void SetUp() override {
        // Must come before Create: the links are attached during creation, and the one on the
        // empty text needs its target by then.
        dialog.empty.url = kPresetTarget;
        ASSERT_TRUE(dialog.Create(host));
        // Each template rectangle as the dialog laid it out, before the links were fitted.
        for (RECT units : {RECT{10, 10, 190, 18}, RECT{10, 25, 190, 33}, RECT{10, 40, 190, 48}, RECT{10, 55, 190, 75}}) {
            // Turns dialog units into pixels by the dialog's own font, so the dialog must exist
            // already. With base units of 6 by 13, for example, the first rectangle runs from 10 *
            // 6 / 4 = 15 to 190 * 6 / 4 = 285 across, which makes it 270 pixels wide, and it is 13
            // pixels high.
            MapDialogRect(dialog.Handle(), &units);
            // The order matters: FitCase::index picks from this list, so the rectangles must stay
            // in the order left, centred, right, centre image.
            templateRects.push_back(units);
        }
        PumpQueued();
    }
    void TearDown() override {
        // A link under the pointer holds the mouse capture, and several tests end in that state.
        // It is given up before the dialog ends so that it cannot influence the next test.
        ReleaseCapture();
        dialog.EndDialog(0);
    }

    HWND Link(CHyperLink& link) const { return link.Handle(); }
    POINT Inside(CHyperLink& link) const {
        RECT client;
        GetClientRect(link.Handle(), &client);
        return {client.right / 2, client.bottom / 2};
    }
    // Keeps the low 16 bits of each coordinate, as real mouse messages do. The point (-3, -3)
    // becomes 0xFFFDFFFD, which the receiver has to read as signed words to find it outside the
    // link.
    static LPARAM At(POINT point) { return MAKELPARAM(point.x, point.y); }
    // Sends the move straight to the link whether or not it holds the capture, with the point in
    // the link's client coordinates. Real moves outside a window reach it only under capture, so
    // tests use outside points after Enter.
    void MoveTo(CHyperLink& link, POINT point) { SendMessageA(Link(link), WM_MOUSEMOVE, 0, At(point)); }
    void Enter(CHyperLink& link) { MoveTo(link, Inside(link)); }

    // A mouse message goes to the window holding the capture, else to the one under the point.
    void DeliverMouse(UINT message, WPARAM keys, HWND over, POINT point) {
        HWND target = GetCapture() ? GetCapture() : over;
        // The receiver expects its own client coordinates, so the point is moved from the window
        // it was given for to the one that gets the message. When both are the same window it
        // stays as it is.
        MapWindowPoints(over, target, &point, 1);
        SendMessageA(target, message, keys, At(point));
    }
    // The target is chosen anew for the release, so a capture that the press takes or drops
    // decides where the release goes. No move is sent: a test that needs hover calls Enter first.
    void Click(CHyperLink& link) {
        DeliverMouse(WM_LBUTTONDOWN, MK_LBUTTON, Link(link), Inside(link));
        DeliverMouse(WM_LBUTTONUP, 0, Link(link), Inside(link));
    }

    // Asks the dialog the question a static control asks before it draws, and reads the answer
    // from a memory context, so nothing has to be painted. A new context has black text, so the
    // blue, teal or purple found there was set by the handler.
    COLORREF ColourOf(CHyperLink& link, HGDIOBJ* brush = nullptr, int* backgroundMode = nullptr) {
        HDC dc = CreateCompatibleDC(nullptr);
        const LRESULT answer = SendMessageA(dialog.Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                            reinterpret_cast<LPARAM>(Link(link)));
        const COLORREF colour = GetTextColor(dc);
        if (brush) *brush = reinterpret_cast<HGDIOBJ>(answer);
        if (backgroundMode) *backgroundMode = GetBkMode(dc);
        DeleteDC(dc);
        return colour;
    }

    // Shared by every test of the fixture and of those derived from it, while the dialog below is
    // new for each test because the framework builds a fresh fixture object. Visited, hover and
    // the recorded opens therefore start afresh.
    static inline HWND host = nullptr;
    LinkDialog dialog;
    std::vector<RECT> templateRects;
};

TEST_F(HyperlinkTest, AttachingTakesTheTargetFromTheText) {
    EXPECT_EQ(dialog.left.url, "http://www.example.com/left");
    EXPECT_EQ(dialog.centre.url, "http://www.example.com/centre");
    EXPECT_EQ(dialog.right.url, "http://www.example.com/right");
    EXPECT_EQ(dialog.middle.url, "http://www.example.com/middle");
}

// The preset target must survive an empty window text and also be written back to the control, or
// the link would have nothing to show.
TEST_F(HyperlinkTest, AnEmptyTextShowsTheTarget) {
    EXPECT_EQ(dialog.empty.url, kPresetTarget);
    char text[64] = {};
    GetWindowTextA(Link(dialog.empty), text, sizeof text);
    EXPECT_STREQ(text, kPresetTarget);
}

TEST_F(HyperlinkTest, AttachingUnderlinesTheDialogsFont) {
    // The plain text is the yardstick: the dialog gave it the same font and no link changes it.
    // Height and face are compared with it, so only the underline may differ.
    const LOGFONTA plain = FontOf(GetDlgItem(dialog.Handle(), IDC_PLAIN_TEXT));
    EXPECT_FALSE(plain.lfUnderline);
    for (CHyperLink* link : {&dialog.left, &dialog.centre, &dialog.right, &dialog.middle, &dialog.empty}) {
        ASSERT_NE(link->linkFont, nullptr);
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(Link(*link), WM_GETFONT, 0, 0)), link->linkFont);
        const LOGFONTA font = FontOf(Link(*link));
        EXPECT_TRUE(font.lfUnderline) << link->url;
        EXPECT_EQ(font.lfHeight, plain.lfHeight) << link->url;
        EXPECT_STREQ(font.lfFaceName, plain.lfFaceName) << link->url;
    }
}

// The system has given the page the font of the new scale and moved and sized the link by it; the link
// font follows the page's, the old one goes, and the link fits its text in the new font.
TEST_F(HyperlinkTest, AtANewScaleTheLinkFollowsThePagesFontAndFitsItsText) {
    HWND link = Link(dialog.left);
    LOGFONTA larger = FontOf(dialog.Handle());
    larger.lfHeight *= 2;
    HFONT scaled = CreateFontIndirectA(&larger);
    ASSERT_NE(scaled, nullptr);
    const RECT before = RectInParent(link);
    // Doubles the control's size as the scaling would. The text is narrower than this, so the size
    // checks at the end pass only if the link fits itself again.
    SetWindowPos(link, nullptr, before.left, before.top, 2 * (before.right - before.left), 2 * (before.bottom - before.top),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    HFONT previous = dialog.left.linkFont;
    dialog.scaledFont = scaled;

    SendMessageA(link, kDpiChangedAfterParent, 0, 0);

    // Also depends on order within the link: if the old font were deleted before the new one was
    // created, the system could hand out the same handle value again.
    ASSERT_NE(dialog.left.linkFont, previous);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(link, WM_GETFONT, 0, 0)), dialog.left.linkFont);
    LOGFONTA previousFont{};
    // GetObject returns 0 for a handle that no longer names an object, which shows that the link
    // freed its earlier font.
    EXPECT_EQ(GetObjectA(previous, sizeof previousFont, &previousFont), 0) << "the old link font was deleted";
    const LOGFONTA font = FontOf(link);
    EXPECT_EQ(font.lfHeight, larger.lfHeight);
    EXPECT_TRUE(font.lfUnderline);
    const SIZE text = TextExtent(link, dialog.left.linkFont);
    const RECT after = RectInParent(link);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.right - after.left, text.cx);
    EXPECT_EQ(after.bottom - after.top, text.cy);
    // Cleared before the font is deleted, so that the dialog cannot answer WM_GETFONT with a dead
    // handle while it is being closed.
    dialog.scaledFont = nullptr;
    DeleteObject(scaled);
}

// A font given to the link, as the system gives its dialog font at a new scale, comes underlined.
TEST_F(HyperlinkTest, AFontGivenToTheLinkBecomesItsLinkFont) {
    HWND link = Link(dialog.centre);
    LOGFONTA larger = FontOf(dialog.Handle());
    larger.lfHeight *= 3;
    HFONT given = CreateFontIndirectA(&larger);
    ASSERT_NE(given, nullptr);
    HFONT previous = dialog.centre.linkFont;
    SendMessageA(link, WM_SETFONT, reinterpret_cast<WPARAM>(given), TRUE);
    EXPECT_NE(dialog.centre.linkFont, previous);
    // The link makes an underlined font from the given one and leaves the original to its owner,
    // which is why this test deletes it itself at the end.
    EXPECT_NE(dialog.centre.linkFont, given) << "the link keeps a font of its own";
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(link, WM_GETFONT, 0, 0)), dialog.centre.linkFont);
    const LOGFONTA font = FontOf(link);
    EXPECT_TRUE(font.lfUnderline);
    EXPECT_EQ(font.lfHeight, larger.lfHeight);
    DeleteObject(given);
}

// Under the text the link shows its page's background, whatever the page draws there.
TEST_F(HyperlinkTest, PaintsThePagesBackgroundUnderItsText) {
    HWND link = Link(dialog.left);
    RECT client;
    GetClientRect(link, &client);
    HDC screen = GetDC(link);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the window's context, not from the memory one: a new memory context holds a
    // one-pixel monochrome bitmap, and a bitmap compatible with that could not hold the green.
    HBITMAP picture = CreateCompatibleBitmap(screen, client.right, client.bottom);
    ReleaseDC(link, screen);
    HGDIOBJ previous = SelectObject(dc, picture);
    // Starts from black, so the colour found later can only have been painted while the message
    // was handled.
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    dialog.backgroundBrush = CreateSolidBrush(RGB(10, 200, 30));

    SendMessageA(dialog.Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(link));

    // Two opposite corners show that the whole area was filled. The right and bottom edges of a
    // client rectangle lie just outside it, hence the subtraction of 1.
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(10, 200, 30));
    EXPECT_EQ(GetPixel(dc, client.right - 1, client.bottom - 1), RGB(10, 200, 30));
    // The bitmap has to leave the context before it can be deleted.
    SelectObject(dc, previous);
    DeleteObject(picture);
    DeleteDC(dc);
    DeleteObject(dialog.backgroundBrush);
    dialog.backgroundBrush = nullptr;
}

struct FitCase {
    const char* name;
    int id;
    int index;  // of the template rectangle
};

// The framework finds this overload by the parameter's type and prints the case name in place of
// the raw bytes of the structure.
void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

class HyperlinkFitTest : public HyperlinkTest, public testing::WithParamInterface<FitCase> {};

// As wide as the text in the underlined font; the edge the alignment names stays, the centre for a
// centred text; one line high, or centred in the template's height with the centre-image style.
TEST_P(HyperlinkFitTest, FitsTheTextKeepingItsAlignment) {
    HWND link = GetDlgItem(dialog.Handle(), GetParam().id);
    const RECT before = templateRects[GetParam().index];
    const RECT after = RectInParent(link);
    // Measures with the font the link has now, since the link was fitted to its underlined font
    // and not to the dialog's.
    const SIZE text = TextExtent(link, reinterpret_cast<HFONT>(SendMessageA(link, WM_GETFONT, 0, 0)));
    const LONG style = GetWindowLongA(link, GWL_STYLE);
    // If the text filled the template, no edge would move and the alignment checks below would
    // prove nothing.
    ASSERT_LT(text.cx, before.right - before.left) << "the template leaves room";

    // The mask keeps only the type of the static. SS_CENTERIMAGE is a separate bit outside it and
    // is checked on its own below. SS_LEFT is 0 and falls into the default case.
    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        // Both sides shrink by half the difference, truncated: an odd difference leaves one pixel.
        EXPECT_EQ(after.right - after.left, text.cx + (before.right - before.left - text.cx) % 2);
        // The sum of two edges is twice the centre, so a difference of 1 is half a pixel. With a
        // template from 15 to 285 and a text 151 wide, the spare 119 halves to 59: the link runs
        // from 74 to 226, is 152 wide, and both sums are 300.
        EXPECT_LE(std::abs((after.left + after.right) - (before.left + before.right)), 1);
        break;
    case SS_RIGHT:
        EXPECT_EQ(after.right - after.left, text.cx);
        EXPECT_EQ(after.right, before.right);
        break;
    default:
        EXPECT_EQ(after.right - after.left, text.cx);
        EXPECT_EQ(after.left, before.left);
    }
    if (style & SS_CENTERIMAGE) {
        // The same doubled-centre comparison, now for top and bottom. The height may be one pixel
        // off because an odd remainder cannot be split evenly between the two sides.
        EXPECT_LE(std::abs((after.top + after.bottom) - (before.top + before.bottom)), 1);
        EXPECT_LE(std::abs(after.bottom - after.top - text.cy), 1);
    } else {
        EXPECT_EQ(after.top, before.top);
        EXPECT_EQ(after.bottom - after.top, text.cy);
    }
}

// The last value of each case must match the order in which SetUp stores the rectangles. The names
// become part of the test names, where the framework accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Alignments, HyperlinkFitTest,
                         testing::Values(FitCase{"Left", IDC_LEFT_LINK, 0}, FitCase{"Centred", IDC_CENTRE_LINK, 1},
                                         FitCase{"Right", IDC_RIGHT_LINK, 2},
                                         FitCase{"CentreImage", IDC_MIDDLE_LINK, 3}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// A control without a font keeps the system's, is not underlined and keeps its size.
TEST(HyperlinkNoFontTest, NeitherUnderlinedNorResized) {
    HWND host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 400, 200, nullptr, nullptr, nullptr, nullptr);
    HWND text = CreateWindowExA(0, "STATIC", "http://www.example.com/", WS_CHILD | WS_VISIBLE, 10, 10, 300, 30,
                                host, nullptr, nullptr, nullptr);
    // A static made directly has no font until someone sends WM_SETFONT; in a dialog the dialog
    // manager does that. The test means nothing unless this holds.
    ASSERT_EQ(SendMessageA(text, WM_GETFONT, 0, 0), 0);
    {
        // The inner block ends the link's life before the host and the text are destroyed, so the
        // link detaches from a window that still exists.
        CHyperLink link;
        link.Attach(text);
        EXPECT_EQ(link.url, "http://www.example.com/");
        EXPECT_EQ(link.linkFont, nullptr);
        EXPECT_FALSE(link.style & LinkAutoSize);
        // Attach removes the auto-size bit from the style, since there is no font to fit by, and
        // leaves the other default bits alone.
        EXPECT_EQ(link.style, kDefaultLinkStyle & ~static_cast<uint32_t>(LinkAutoSize));
        const RECT place = RectInParent(text);
        EXPECT_EQ(place.left, 10);
        EXPECT_EQ(place.right - place.left, 300);
        EXPECT_EQ(place.bottom - place.top, 30);
    }
    DestroyWindow(host);
}

TEST_F(HyperlinkTest, TheMouseGoingInAndOut) {
    HWND link = Link(dialog.left);
    // Clears the repaint left over from showing the dialog, so the one found after the move was
    // caused by the move.
    ValidateRect(link, nullptr);
    Enter(dialog.left);
    EXPECT_TRUE(dialog.left.hover);
    EXPECT_EQ(GetCapture(), link);
    EXPECT_TRUE(NeedsRepaint(link)) << "going in";

    ValidateRect(link, nullptr);
    MoveTo(dialog.left, {1, 1});
    EXPECT_TRUE(dialog.left.hover);
    EXPECT_EQ(GetCapture(), link);
    EXPECT_FALSE(NeedsRepaint(link)) << "moving inside";

    // The link hears of a point outside itself only because it holds the capture, so it must give
    // the capture up here or other windows would get no mouse input.
    MoveTo(dialog.left, {-3, -3});
    EXPECT_FALSE(dialog.left.hover);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(NeedsRepaint(link)) << "going out";
    EXPECT_TRUE(dialog.left.opened.empty());
}

// A static without SS_NOTIFY answers HTTRANSPARENT, and the system then passes the mouse on to the
// parent. The link must claim the point to get any mouse message; the two screen points show that
// the answer does not depend on position.
TEST_F(HyperlinkTest, AnsweringEveryPointAsClientArea) {
    for (POINT screen : {POINT{0, 0}, POINT{5000, 5000}})
        EXPECT_EQ(SendMessageA(Link(dialog.left), WM_NCHITTEST, 0, At(screen)), HTCLIENT);
}

// The move out releases the capture, so the release goes to the dialog; the press gave the focus.
TEST_F(HyperlinkTest, PressMoveOutReleaseOpensNothing) {
    HWND link = Link(dialog.left);
    Enter(dialog.left);
    DeliverMouse(WM_LBUTTONDOWN, MK_LBUTTON, link, Inside(dialog.left));
    EXPECT_EQ(GetFocus(), link);
    EXPECT_TRUE(dialog.left.focused);
    MoveTo(dialog.left, {-3, -3});
    EXPECT_EQ(GetCapture(), nullptr);
    RECT client;
    GetClientRect(dialog.Handle(), &client);
    // With the capture gone, the message goes to the dialog itself, at a point near its bottom
    // right corner.
    DeliverMouse(WM_LBUTTONUP, 0, dialog.Handle(), {client.right - 2, client.bottom - 2});
    EXPECT_TRUE(dialog.left.opened.empty());
    EXPECT_TRUE(dialog.left.focused);
    EXPECT_FALSE(dialog.left.visited);

    // A release that does reach the link opens it while it is focused, wherever the press was.
    SendMessageA(link, WM_LBUTTONUP, 0, At(Inside(dialog.left)));
    EXPECT_EQ(dialog.left.opened, std::vector<std::string>{"http://www.example.com/left"});
}

TEST_F(HyperlinkTest, AClickOpensOnTheRelease) {
    Enter(dialog.left);
    DeliverMouse(WM_LBUTTONDOWN, MK_LBUTTON, Link(dialog.left), Inside(dialog.left));
    EXPECT_TRUE(dialog.left.opened.empty()) << "opened on the press";
    DeliverMouse(WM_LBUTTONUP, 0, Link(dialog.left), Inside(dialog.left));
    EXPECT_EQ(dialog.left.opened, std::vector<std::string>{"http://www.example.com/left"});
    EXPECT_EQ(dialog.left.shows, std::vector<int>{SW_SHOW});
}

TEST_F(HyperlinkTest, WithActivateOnPressThePressOpens) {
    // Set after the link was attached: the style is consulted when the mouse message arrives, not
    // only on attaching.
    dialog.left.style |= LinkActivateOnPress;
    Enter(dialog.left);
    DeliverMouse(WM_LBUTTONDOWN, MK_LBUTTON, Link(dialog.left), Inside(dialog.left));
    EXPECT_EQ(dialog.left.opened.size(), 1u);
    DeliverMouse(WM_LBUTTONUP, 0, Link(dialog.left), Inside(dialog.left));
    // The press has focused the link, and a release on a focused link normally opens it, so this
    // style has to rule the release out.
    EXPECT_EQ(dialog.left.opened.size(), 1u) << "opened on the release too";
}

// The system sends the second press of a double click as WM_LBUTTONDBLCLK.
TEST_F(HyperlinkTest, ADoubleClickOpensOnce) {
    // In the default style the first release opens and the second must not; with activation on
    // press the first press opens, and neither the double-click message nor a release may open
    // again.
    for (UINT style : {kDefaultLinkStyle, kDefaultLinkStyle | LinkActivateOnPress}) {
        dialog.left.style = style;
        // Both rounds use the same link, so the list is emptied to make each count start at 0.
        dialog.left.opened.clear();
        Enter(dialog.left);
        HWND link = Link(dialog.left);
        const POINT at = Inside(dialog.left);
        for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
            DeliverMouse(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, link, at);
        EXPECT_EQ(dialog.left.opened.size(), 1u) << "style 0x" << std::hex << style;
        // The next single click opens again.
        Click(dialog.left);
        EXPECT_EQ(dialog.left.opened.size(), 2u) << "style 0x" << std::hex << style;
    }
}

// A double click whose release is lost outside leaves the next click alone.
TEST_F(HyperlinkTest, AClickAfterADoubleClickReleasedOutsideOpens) {
    HWND link = Link(dialog.left);
    Enter(dialog.left);
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK})
        DeliverMouse(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, link, Inside(dialog.left));
    // The link gives up the capture here and never sees the second release. Whatever it remembers
    // of the double click must not swallow the release of the next click.
    MoveTo(dialog.left, {-3, -3});
    RECT client;
    GetClientRect(dialog.Handle(), &client);
    DeliverMouse(WM_LBUTTONUP, 0, dialog.Handle(), {client.right - 2, client.bottom - 2});
    ASSERT_EQ(dialog.left.opened.size(), 1u);
    Enter(dialog.left);
    Click(dialog.left);
    EXPECT_EQ(dialog.left.opened.size(), 2u);
}

TEST_F(HyperlinkTest, SpaceOpensOtherKeysDoNot) {
    HWND link = Link(dialog.left);
    SetFocus(link);
    ASSERT_EQ(GetFocus(), link);
    EXPECT_TRUE(dialog.left.focused);
    // Return and Tab are tried because a dialog gives them meanings of their own; sent straight to
    // the link, they must not count as activation.
    for (WPARAM key : {WPARAM{'A'}, WPARAM{VK_RETURN}, WPARAM{VK_TAB}}) SendMessageA(link, WM_KEYDOWN, key, 0);
    EXPECT_TRUE(dialog.left.opened.empty());
    SendMessageA(link, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(dialog.left.opened, std::vector<std::string>{"http://www.example.com/left"});
    EXPECT_TRUE(dialog.left.visited);
}

TEST_F(HyperlinkTest, FocusFollowsTheKeyboardFocus) {
    HWND link = Link(dialog.left);
    // Sets hover first, so that the check after the focus change sees it being cleared and not
    // merely never set.
    Enter(dialog.left);
    SetFocus(link);
    EXPECT_TRUE(dialog.left.focused);
    ValidateRect(link, nullptr);
    SetFocus(GetDlgItem(dialog.Handle(), IDC_OTHER_BUTTON));
    EXPECT_FALSE(dialog.left.focused);
    EXPECT_FALSE(dialog.left.hover) << "losing the focus clears hover";
    EXPECT_TRUE(NeedsRepaint(link));
}

TEST_F(HyperlinkTest, ASuccessfulOpenSetsVisitedAndClearsHover) {
    Enter(dialog.left);
    // Discards the repaint that entering asked for, so the one checked at the end was requested
    // during the click.
    ValidateRect(Link(dialog.left), nullptr);
    Click(dialog.left);
    EXPECT_TRUE(dialog.left.visited);
    EXPECT_FALSE(dialog.left.hover);
    EXPECT_TRUE(NeedsRepaint(Link(dialog.left)));
}

TEST_F(HyperlinkTest, AFailedOpenBeepsAndExplainsAndChangesNothing) {
    // Must exist before the link is activated: a message box is modal, and the click would not
    // return until the box is closed.
    MessageBoxWatcher boxes;
    dialog.left.answer = 2;
    Enter(dialog.left);
    Click(dialog.left);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Can't open link:\n\nThe specified file was not found."});
    EXPECT_FALSE(dialog.left.visited);
    // 32 is the highest value that still means failure, so together with the default 33 it fixes
    // the boundary. The watcher keeps the first text too, which is why the next check reads the
    // last one.
    dialog.left.answer = 32;
    SendMessageA(Link(dialog.left), WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(boxes.Texts().back(), "Can't open link:\n\nThe specified dynamic-link library was not found.");
    EXPECT_FALSE(dialog.left.visited);
}

// Blue, teal under the pointer, purple once opened, and never blue again; the text is drawn over the
// page's own background.
TEST_F(HyperlinkTest, TheColourItDrawsIn) {
    HGDIOBJ brush = nullptr;
    int mode = 0;
    EXPECT_EQ(ColourOf(dialog.left, &brush, &mode), RGB(0, 0, 255));
    EXPECT_EQ(brush, GetStockObject(NULL_BRUSH));
    EXPECT_EQ(mode, TRANSPARENT);
    Enter(dialog.left);
    EXPECT_EQ(ColourOf(dialog.left), RGB(0, 128, 128));
    // A successful open also clears hover, so purple shows at once although the pointer has not
    // moved. Entering again brings teal back, so hover wins over visited.
    Click(dialog.left);
    EXPECT_EQ(ColourOf(dialog.left), RGB(128, 0, 128));
    Enter(dialog.left);
    EXPECT_EQ(ColourOf(dialog.left), RGB(0, 128, 128));
    MoveTo(dialog.left, {-3, -3});
    // Takes the focus away as well, to show that the visited colour depends neither on the pointer
    // nor on the focus.
    SetFocus(GetDlgItem(dialog.Handle(), IDC_OTHER_BUTTON));
    EXPECT_EQ(ColourOf(dialog.left), RGB(128, 0, 128));
}

TEST_F(HyperlinkTest, APlainTextKeepsTheDialogsColours) {
    HDC dc = CreateCompatibleDC(nullptr);
    const LRESULT answer = SendMessageA(dialog.Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                        reinterpret_cast<LPARAM>(GetDlgItem(dialog.Handle(), IDC_PLAIN_TEXT)));
    // The null brush is what a link's text gets, so any other answer shows that the dialog treats
    // this control as an ordinary text.
    EXPECT_NE(reinterpret_cast<HGDIOBJ>(answer), GetStockObject(NULL_BRUSH));
    DeleteDC(dc);
}

// Every link shares one hand; destroying any link destroys it, and the next attached link loads it.
TEST_F(HyperlinkTest, TheSharedHandCursor) {
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    HWND link = Link(dialog.left);
    // WM_SETCURSOR carries the hit-test code in the low word and the mouse message that caused it
    // in the high word.
    const LPARAM overClient = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    SetCursor(arrow);
    // TRUE says that the cursor has been set and no further handling is needed. The arrow is set
    // first so that the change can be seen through GetCursor.
    EXPECT_EQ(SendMessageA(link, WM_SETCURSOR, reinterpret_cast<WPARAM>(link), overClient), TRUE);
    HCURSOR hand = GetCursor();
    EXPECT_NE(hand, nullptr);
    EXPECT_NE(hand, arrow);
    SetCursor(arrow);
    EXPECT_EQ(SendMessageA(Link(dialog.right), WM_SETCURSOR, 0, overClient), TRUE);
    EXPECT_EQ(GetCursor(), hand) << "one cursor for every link";

    SetCursor(arrow);
    // This link was never attached to a window, yet its destructor still destroys the shared hand.
    // The other links stay attached and have no cursor to set until the next Attach.
    std::make_unique<CHyperLink>().reset();
    EXPECT_EQ(SendMessageA(link, WM_SETCURSOR, reinterpret_cast<WPARAM>(link), overClient), FALSE);
    EXPECT_EQ(GetCursor(), arrow) << "without a hand the pointer keeps its shape";

    HWND text = CreateWindowExA(0, "STATIC", "http://www.example.com/late", WS_CHILD, 0, 0, 10, 10,
                                dialog.Handle(), nullptr, nullptr, nullptr);
    CHyperLink late;
    late.Attach(text);
    EXPECT_EQ(SendMessageA(link, WM_SETCURSOR, reinterpret_cast<WPARAM>(link), overClient), TRUE);
    // Compared with the arrow and not with the earlier hand, because a newly loaded cursor may
    // have another handle.
    EXPECT_NE(GetCursor(), arrow);
}

}  // namespace
