// The page host inside a dialog: tabs in the order of addition, every page at (2, 26) with its own
// size, one page shown at a time, and the selection notifications kept from the parent.
#include "controls/page_tab_ctrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/wine/controls/host_template.h"

namespace {

const char* const kTitles[] = {"General", "Statistics", "NetCheck", "Support"};
constexpr int kPageCount = 4;
const SIZE kPageSizes[kPageCount] = {{200, 150}, {180, 120}, {160, 100}, {2000, 1500}};
constexpr POINT kPageOrigin{2, 26};

class HostDialog : public Dialog {
public:
    HostDialog() : Dialog(IDD_TEST_HOST) {}

    CPageTabCtrl pageHost;
    std::vector<UINT> selectionNotifications;

protected:
    void DoDataExchange(DataExchange& exchange) override { exchange.Bind(IDC_TEST_TABS, pageHost); }
    bool OnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT&) override {
        if (message == WM_NOTIFY) {
            const UINT code = reinterpret_cast<NMHDR*>(lParam)->code;
            if (code == TCN_SELCHANGING || code == TCN_SELCHANGE) selectionNotifications.push_back(code);
        }
        return false;
    }
};

class PageHostTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Create(nullptr));
        tabs = GetDlgItem(host.Handle(), IDC_TEST_TABS);
        for (int i = 0; i < kPageCount; ++i) {
            pages[i] = CreateWindowExA(0, "STATIC", kTitles[i], WS_CHILD, 0, 0, kPageSizes[i].cx, kPageSizes[i].cy,
                                       tabs, nullptr, nullptr, nullptr);
            ASSERT_NE(pages[i], nullptr);
            host.pageHost.AddPage(kTitles[i], pages[i]);
        }
    }

    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (HWND page : pages) shown.push_back((GetWindowLongA(page, GWL_STYLE) & WS_VISIBLE) != 0);
        return shown;
    }
    static std::vector<bool> Only(int index) {
        std::vector<bool> shown(kPageCount, false);
        shown[index] = true;
        return shown;
    }

    HostDialog host;
    HWND tabs = nullptr;
    HWND pages[kPageCount] = {};
};

TEST_F(PageHostTest, TabsInOrderFirstPageShownEveryPageAtTheOrigin) {
    ASSERT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), kPageCount);
    for (int i = 0; i < kPageCount; ++i) {
        char title[32] = {};
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = title;
        item.cchTextMax = sizeof title;
        SendMessageA(tabs, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
        EXPECT_STREQ(title, kTitles[i]) << "tab " << i;

        RECT place;
        GetWindowRect(pages[i], &place);
        MapWindowPoints(nullptr, tabs, reinterpret_cast<POINT*>(&place), 2);
        EXPECT_EQ(place.left, kPageOrigin.x) << "page " << i;
        EXPECT_EQ(place.top, kPageOrigin.y) << "page " << i;
        // Kept as they were, even the one larger than the control.
        EXPECT_EQ(place.right - place.left, kPageSizes[i].cx) << "page " << i;
        EXPECT_EQ(place.bottom - place.top, kPageSizes[i].cy) << "page " << i;
    }
    EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(Shown(), Only(0));
}

// Each step picks a tab as the user would, through the control's focus change.
TEST_F(PageHostTest, SwitchingHidesTheLeftPageAndShowsTheNewOne) {
    const int steps[] = {2, 1, 1, 3, 0};
    for (int tab : steps) {
        SendMessageA(tabs, TCM_SETCURFOCUS, tab, 0);
        EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), tab);
        EXPECT_EQ(Shown(), Only(tab)) << "after choosing tab " << tab;
    }
    EXPECT_TRUE(host.selectionNotifications.empty()) << "the host keeps its notifications from the parent";
}

TEST_F(PageHostTest, AClickOnATabShowsItsPage) {
    RECT item;
    ASSERT_TRUE(SendMessageA(tabs, TCM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&item)));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    SendMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(tabs, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(Shown(), Only(3));
    EXPECT_TRUE(host.selectionNotifications.empty());
}

}  // namespace
