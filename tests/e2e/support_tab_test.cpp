// The running program's Support tab: three links whose texts are their targets on the build's site
// host, the page's only tab stops in template order, shown when its tab is chosen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/driver/controls.h"
#include "tests/e2e/driver/pages.h"
#include "tests/e2e/driver/tabs.h"
#include "tests/e2e/driver/wait.h"
#include "tests/e2e/expectations.h"

namespace e2e {
namespace {

constexpr int kSupportLinkId = 3047;
constexpr int kProductsLinkId = 3048;
// Taken from the build's macro, so the expected texts follow the configured host.
const std::string kHost = NIMBEL_SUPPORT_SITE_HOST;

class SupportTabTest : public ProgramTest {
protected:
    void SetUp() override {
        // Finds the page by its home link, a control on it, and stores the handle for the tests.
        ASSERT_NO_FATAL_FAILURE(StartWithPage(SourcePath("simulator/fixtures/demo.json"), kHomeLinkId, &page));
    }
    void TearDown() override {
        // TearDown also runs after a failed SetUp, when there may be no window to close.
        if (window) ExitWithTheExitButton();
    }

    HWND page = nullptr;
};

TEST_F(SupportTabTest, ThreeLinksWhoseTextsAreTheirTargets) {
    EXPECT_EQ(ControlText(page, kHomeLinkId), "http://" + kHost);
    EXPECT_EQ(ControlText(page, kSupportLinkId), "http://" + kHost + "/quenlar/support/support.asp");
    EXPECT_EQ(ControlText(page, kProductsLinkId), "http://" + kHost + "/quenlar/products/products.asp");
}

TEST_F(SupportTabTest, TheLinksAreTheOnlyTabStopsInOrder) {
    std::vector<int> tabStops;
    // Walks the page's direct children in z-order, which for a dialog's controls is the order in
    // which the template created them.
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetWindowLongA(child, GWL_STYLE) & WS_TABSTOP) tabStops.push_back(GetDlgCtrlID(child));
    // Comparing whole vectors catches a missing link, an extra tab stop and a wrong order alike.
    EXPECT_EQ(tabStops, (std::vector<int>{kHomeLinkId, kSupportLinkId, kProductsLinkId}));
}

TEST_F(SupportTabTest, ItsTabShowsIt) {
    HWND tabs = GetDlgItem(window, kPageHostId);
    const std::vector<std::string> titles = TabTitles(tabs);
    const auto support = std::find(titles.begin(), titles.end(), "Support");
    // Must stop the test here: without a match, the position computed below would lie past the
    // last tab.
    ASSERT_NE(support, titles.end());
    EXPECT_EQ(support, titles.end() - 1) << "Support is the last tab";
    // The page exists before its tab is chosen; checking that it is hidden first makes the later
    // check prove that the choice showed it.
    EXPECT_FALSE(PageShown(page));
    // The position among the titles is the tab's index: with four titles and Support last, 3.
    ASSERT_TRUE(ChooseTab(tabs, static_cast<int>(support - titles.begin())));
    EXPECT_TRUE(PageShown(page));
    EXPECT_FALSE(PageShown(FindPage(window, kGeneralGroupId)));
}

}  // namespace
}  // namespace e2e
