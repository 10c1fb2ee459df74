// The Support page from the program's own template: three links whose texts are their targets on the
// build's site host, fitted to their texts, the only tab stops; the labels and the globe beside them.
#include "pages/support/support_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/resource.h"

namespace {

const std::string kHost = NIMBEL_SUPPORT_SITE_HOST;

// What the template test compares of one control. Equality lets whole lists be compared at once,
// and PrintTo makes a mismatch readable.
struct Child {
    int id;
    std::string text;
    bool tabStop;
    bool operator==(const Child& other) const {
        return id == other.id && text == other.text && tabStop == other.tabStop;
    }
};

void PrintTo(const Child& c, std::ostream* out) {
    *out << c.id << " \"" << c.text << "\"" << (c.tabStop ? " tab stop" : "");
}

std::string TextOf(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Each test gets a fresh page inside a popup that is never shown. The page is a child window, so
// destroying the host in TearDown destroys it too.
class SupportPageTest : public testing::Test {
protected:
    void SetUp() override {
        host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
        // A failed assertion in SetUp skips the test body, so the tests can rely on the page's
        // window.
        ASSERT_TRUE(page.Create(host));
    }
    void TearDown() override { DestroyWindow(host); }

    // A control's rectangle in the page's client coordinates, still as left, top, right and
    // bottom: width is right minus left.
    RECT InPage(int id) const {
        RECT rect;
        GetWindowRect(GetDlgItem(page.Handle(), id), &rect);
        MapWindowPoints(nullptr, page.Handle(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    // Dialog units scale with the page's font, so the conversion needs the live window rather than
    // fixed factors.
    RECT TemplateRect(RECT units) const {
        MapDialogRect(page.Handle(), &units);
        return units;
    }

    HWND host = nullptr;
    CSupportPage page;
};

TEST_F(SupportPageTest, ControlsInTemplateOrderLinksTheOnlyTabStops) {
    std::vector<Child> children;
    // Walks the siblings from the first child on; a dialog's controls stand there in template
    // order.
    for (HWND child = GetWindow(page.Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const LONG style = GetWindowLongA(child, GWL_STYLE);
        // The type bits hold one value, not separate flags, so they are masked and compared as a
        // whole. The icon has a test of its own.
        if ((style & SS_TYPEMASK) == SS_ICON) continue;
        children.push_back({GetDlgCtrlID(child), TextOf(child), (style & WS_TABSTOP) != 0});
    }
    // Comparing the whole list checks order, count, texts and tab stops together, so an extra
    // control or a label that takes the tab fails as well.
    EXPECT_EQ(children, (std::vector<Child>{
                            {IDC_STATIC, "Quenlar On-line Sites:", false},
                            {IDC_STATIC, "Home Page:", false},
                            {IDC_HOME_LINK, "http://" + kHost, true},
                            {IDC_STATIC, "Technical Support:", false},
                            {IDC_SUPPORT_LINK, "http://" + kHost + "/quenlar/support/support.asp", true},
                            {IDC_STATIC, "Network Products:", false},
                            {IDC_PRODUCTS_LINK, "http://" + kHost + "/quenlar/products/products.asp", true},
                        }));
}

TEST_F(SupportPageTest, TheGlobeBesideTheHeading) {
    HWND icon = nullptr;
    for (HWND child = GetWindow(page.Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) icon = child;
    // Asserted, since the calls below need a real window.
    ASSERT_NE(icon, nullptr);
    // A static can have the icon style and still hold no image; a handle here shows that one was
    // loaded.
    EXPECT_NE(SendMessageA(icon, STM_GETICON, 0, 0), 0);
    RECT place;
    GetWindowRect(icon, &place);
    MapWindowPoints(nullptr, page.Handle(), reinterpret_cast<POINT*>(&place), 2);
    const RECT expected = TemplateRect({211, 18, 232, 38});
    // Only the corner is compared, because an icon static takes its size from its icon.
    EXPECT_EQ(place.left, expected.left);
    EXPECT_EQ(place.top, expected.top);
}

struct LinkCase {
    const char* name;
    int id;
    // Corners, not a size: {29, 51, 122, 59} is 93 units wide and 8 high.
    RECT units;  // the template's rectangle as left, top, right, bottom
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

class SupportLinkTest : public SupportPageTest, public testing::WithParamInterface<LinkCase> {};

// Whatever width the template gives it, a link ends up as wide as its text in the underlined font,
// at the template's left and top.
TEST_P(SupportLinkTest, UnderlinedAndFittedToItsText) {
    HWND link = GetDlgItem(page.Handle(), GetParam().id);
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(link, WM_GETFONT, 0, 0));
    LOGFONTA description{};
    // Also fails when the link returned no font, as GetObjectA then gives 0.
    ASSERT_TRUE(GetObjectA(font, sizeof description, &description));
    EXPECT_TRUE(description.lfUnderline);

    const std::string text = TextOf(link);
    HDC dc = GetDC(link);
    // A fresh device context has the default font, which would give another extent than the link's
    // own. The previous font goes back before the context is released.
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, previous);
    ReleaseDC(link, dc);

    const RECT place = InPage(GetParam().id);
    const RECT expected = TemplateRect(GetParam().units);
    EXPECT_EQ(place.left, expected.left);
    EXPECT_EQ(place.top, expected.top);
    // The size is held against the measured text; the template's right and bottom edges play no
    // part.
    EXPECT_EQ(place.right - place.left, extent.cx);
    EXPECT_EQ(place.bottom - place.top, extent.cy);
}

// The name function turns each case's name into the test's suffix, as in
// UnderlinedAndFittedToItsText/Home.
INSTANTIATE_TEST_SUITE_P(Links, SupportLinkTest,
                         testing::Values(LinkCase{"Home", IDC_HOME_LINK, {29, 51, 122, 59}},
                                         LinkCase{"Support", IDC_SUPPORT_LINK, {29, 78, 208, 86}},
                                         LinkCase{"Products", IDC_PRODUCTS_LINK, {29, 102, 216, 110}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The dialog manager moves the keyboard focus from link to link, and round again.
TEST_F(SupportPageTest, TabWalksTheLinksInOrder) {
    SetFocus(GetDlgItem(page.Handle(), IDC_HOME_LINK));
    // The starting link is recorded first, so three tabs give four entries and the last one shows
    // the wrap back to Home.
    std::vector<int> order{GetDlgCtrlID(GetFocus())};
    for (int i = 0; i < 3; ++i) {
        // Posted, not sent: IsDialogMessageA works on messages taken from the queue, and a sent
        // one would go straight to the link's procedure.
        PostMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
        MSG message;
        // Empties the queue before the focus is read, so each round's tab has taken effect and the
        // next key goes to the newly focused link.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            if (!IsDialogMessageA(page.Handle(), &message)) DispatchMessageA(&message);
        order.push_back(GetDlgCtrlID(GetFocus()));
    }
    EXPECT_EQ(order, (std::vector<int>{IDC_HOME_LINK, IDC_SUPPORT_LINK, IDC_PRODUCTS_LINK, IDC_HOME_LINK}));
}

TEST_F(SupportPageTest, TheSupportLinkIsTransparent) {
    // Home serves as the counterexample, showing that the style is not common to the links.
    EXPECT_TRUE(GetWindowLongA(GetDlgItem(page.Handle(), IDC_SUPPORT_LINK), GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    EXPECT_FALSE(GetWindowLongA(GetDlgItem(page.Handle(), IDC_HOME_LINK), GWL_EXSTYLE) & WS_EX_TRANSPARENT);
}

TEST_F(SupportPageTest, AChildPageOfTheTemplatesSize) {
    EXPECT_TRUE(GetWindowLongA(page.Handle(), GWL_STYLE) & WS_CHILD);
    RECT client;
    GetClientRect(page.Handle(), &client);
    const RECT expected = TemplateRect({0, 0, 257, 127});
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    EXPECT_EQ(client.right, expected.right);
    EXPECT_EQ(client.bottom, expected.bottom);
}

}  // namespace
