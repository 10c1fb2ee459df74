// The page host inside a dialog: tabs in the order of addition, every page filling the display area,
// which grows for a page larger than it, one page shown at a time, pages that come after their tabs
// or replace another, and the selection notifications kept from the parent.
#include "controls/page_tab_ctrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/wine/controls/host_template.h"

namespace {

const char* const kTitles[] = {"General", "Statistics", "NetCheck", "Support"};
constexpr int kPageCount = 4;
// The last page is larger than the control, in both directions.
const SIZE kPageSizes[kPageCount] = {{200, 150}, {180, 120}, {160, 100}, {2000, 1500}};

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
        ASSERT_NO_FATAL_FAILURE(CreatePages());
        for (int i = 0; i < kPageCount; ++i) host.pageHost.AddPage(kTitles[i], pages[i]);
    }

    void CreatePages() {
        ASSERT_TRUE(host.Create(nullptr));
        tabs = GetDlgItem(host.Handle(), IDC_TEST_TABS);
        GetWindowRect(tabs, &tabsBefore);
        host.pageHost.SetGrowthHandler([this](SIZE growth) { growths.push_back(growth); });
        for (int i = 0; i < kPageCount; ++i) {
            pages[i] = CreateWindowExA(0, "STATIC", kTitles[i], WS_CHILD, 0, 0, kPageSizes[i].cx, kPageSizes[i].cy,
                                       tabs, nullptr, nullptr, nullptr);
            ASSERT_NE(pages[i], nullptr);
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

    RECT DisplayArea() const {
        RECT area;
        GetClientRect(tabs, &area);
        SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
        return area;
    }
    bool FillsTheDisplayArea(HWND page) const {
        const RECT area = DisplayArea();
        RECT place;
        GetWindowRect(page, &place);
        MapWindowPoints(nullptr, tabs, reinterpret_cast<POINT*>(&place), 2);
        return EqualRect(&place, &area) != FALSE;
    }

    HostDialog host;
    HWND tabs = nullptr;
    HWND pages[kPageCount] = {};
    RECT tabsBefore{};
    std::vector<SIZE> growths;
};

TEST_F(PageHostTest, TabsInOrderFirstPageShownEveryPageFillsTheDisplayArea) {
    const RECT area = DisplayArea();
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
        EXPECT_TRUE(EqualRect(&place, &area)) << "page " << i << " at (" << place.left << ", " << place.top
                                              << ")-(" << place.right << ", " << place.bottom << ")";
    }
    EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(Shown(), Only(0));
}

// The large page is not cut down: the control grew once, by what that page needed, and told its owner.
TEST_F(PageHostTest, TheControlGrowsForAPageLargerThanItsDisplayArea) {
    const RECT area = DisplayArea();
    EXPECT_EQ(area.right - area.left, kPageSizes[3].cx);
    EXPECT_EQ(area.bottom - area.top, kPageSizes[3].cy);
    RECT tabsAfter;
    GetWindowRect(tabs, &tabsAfter);
    ASSERT_EQ(growths.size(), 1u) << "only the last page needs more room";
    EXPECT_EQ(growths[0].cx, (tabsAfter.right - tabsAfter.left) - (tabsBefore.right - tabsBefore.left));
    EXPECT_EQ(growths[0].cy, (tabsAfter.bottom - tabsAfter.top) - (tabsBefore.bottom - tabsBefore.top));
    EXPECT_GT(growths[0].cx, 0);
    EXPECT_GT(growths[0].cy, 0);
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

// The first page comes with its tab, the others after all the tabs; meanwhile a tab chosen shows no
// page. A page shows when it comes if its tab is the selected one, and is placed and makes the control
// grow as it would have with its tab.
class LatePageTest : public PageHostTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CreatePages());
        host.pageHost.AddPage(kTitles[0], pages[0]);
        for (int i = 1; i < kPageCount; ++i) EXPECT_EQ(host.pageHost.AddTab(kTitles[i]), i);
    }
    void Choose(int tab) { SendMessageA(tabs, TCM_SETCURFOCUS, tab, 0); }
};

TEST_F(LatePageTest, APageShowsWhenItComesIfItsTabIsSelected) {
    ASSERT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), kPageCount);
    Choose(2);
    EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Shown(), std::vector<bool>(kPageCount, false)) << "tab 2 has no page yet";

    host.pageHost.SetPage(3, pages[3]);
    EXPECT_EQ(Shown(), std::vector<bool>(kPageCount, false)) << "tab 3 is not the selected one";
    ASSERT_EQ(growths.size(), 1u) << "the large page makes the control grow when it comes";
    EXPECT_TRUE(FillsTheDisplayArea(pages[3]));

    host.pageHost.SetPage(2, pages[2]);
    host.pageHost.SetPage(1, pages[1]);
    EXPECT_EQ(Shown(), Only(2));
    for (int i = 0; i < kPageCount; ++i) EXPECT_TRUE(FillsTheDisplayArea(pages[i])) << "page " << i;

    for (int tab : {1, 0, 3}) {
        Choose(tab);
        EXPECT_EQ(Shown(), Only(tab)) << "after choosing tab " << tab;
    }
    EXPECT_TRUE(host.selectionNotifications.empty());
}

// From a tab without a page to one with a page and back.
TEST_F(LatePageTest, SwitchingCopesWithTabsWithoutPages) {
    for (int tab : {1, 0, 3, 2, 0}) {
        Choose(tab);
        EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), tab);
        EXPECT_EQ(Shown(), tab == 0 ? Only(0) : std::vector<bool>(kPageCount, false)) << "after choosing tab " << tab;
    }
}

// A page given to a tab that has one takes its place: the old one is hidden and the new one shown.
TEST_F(PageHostTest, ANewPageForTheSelectedTabReplacesItsPage) {
    SendMessageA(tabs, TCM_SETCURFOCUS, 1, 0);
    HWND replacement = CreateWindowExA(0, "STATIC", "Replacement", WS_CHILD, 0, 0, 100, 100, tabs, nullptr, nullptr,
                                       nullptr);
    ASSERT_NE(replacement, nullptr);
    host.pageHost.SetPage(1, replacement);
    EXPECT_EQ(Shown(), std::vector<bool>(kPageCount, false)) << "the old page is hidden";
    EXPECT_TRUE((GetWindowLongA(replacement, GWL_STYLE) & WS_VISIBLE) != 0);
    EXPECT_TRUE(FillsTheDisplayArea(replacement));
    EXPECT_EQ(GetWindow(pages[1], GW_HWNDNEXT), replacement) << "right after the old page in the z-order";
    SendMessageA(tabs, TCM_SETCURFOCUS, 2, 0);
    EXPECT_FALSE((GetWindowLongA(replacement, GWL_STYLE) & WS_VISIBLE) != 0);
    EXPECT_EQ(Shown(), Only(2));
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
