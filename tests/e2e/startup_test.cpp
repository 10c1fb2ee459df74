// Start-up against the simulator: the selector lists the supported adapters in discovery order,
// or the program says that there is none; either way it ends cleanly. The first screen shows every
// tab, and the pages it does not show come by themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "tests/e2e/driver/controls.h"
#include "tests/e2e/driver/pages.h"
#include "tests/e2e/driver/tabs.h"
#include "tests/e2e/driver/wait.h"
#include "tests/e2e/expectations.h"

namespace e2e {
namespace {

constexpr char kDiscoveryQuery[] =
    "ExecQuery \\\\.\\root\\CIMV2 flags=0x20 select * from Win32_NetworkAdapter -> 0x00000000";

// ".../two-families.json" becomes "two_families", so a failing case names its fixture.
std::string FixtureTestName(std::string fixture) {
    fixture = fixture.substr(fixture.find_last_of('/') + 1);
    fixture = fixture.substr(0, fixture.find('.'));
    for (char& c : fixture)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return fixture;
}

struct SelectorCase {
    const char* fixture;  // relative to the source tree
    std::vector<std::string> labels;
};

// The demo first; the labels of two-families sort otherwise than they were found, so a sorted
// selector would show.
const SelectorCase kSelectorCases[] = {
    {"simulator/fixtures/demo.json",
     {"(Dev ID: 2) Quenlar QN7250 Fast Ethernet Adapter", "(Dev ID: 7) Quenlar QN7477 PCI Ethernet Adapter"}},
    {"tests/e2e/fixtures/two-families.json",
     {"(Dev ID: 7) Zeta QN7250 Fast Ethernet", "(Dev ID: 2) Alpha QN74_77 PCnet Adapter"}},
};

void PrintTo(const SelectorCase& selectorCase, std::ostream* out) { *out << selectorCase.fixture; }

class SelectorTest : public ProgramTest, public testing::WithParamInterface<SelectorCase> {};

TEST_P(SelectorTest, ListsSupportedAdaptersThenExits) {
    ASSERT_NO_FATAL_FAILURE(StartWithMainWindow(SourcePath(GetParam().fixture)));

    EXPECT_EQ(ComboItems(window, kSelectorId), GetParam().labels);
    EXPECT_EQ(ComboSelection(window, kSelectorId), 0);
    std::vector<std::string> calls = program.CallLog();
    EXPECT_NE(std::find(calls.begin(), calls.end(), kDiscoveryQuery), calls.end()) << Describe(program);
    ExitWithTheExitButton();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SelectorTest, testing::ValuesIn(kSelectorCases),
                         [](const auto& paramInfo) { return FixtureTestName(paramInfo.param.fixture); });

constexpr char kDemo[] = "simulator/fixtures/demo.json";
const std::vector<std::string> kTabTitles = {"General", "Statistics", "NetCheck", "Support"};

struct LatePage {
    const char* title;
    int controlId;  // a control that only this page holds
    int tab;
};
const LatePage kLatePages[] = {{"Statistics", kLineSpeedId, 1}, {"NetCheck", kThroughputStartId, 2},
                               {"Support", kHomeLinkId, 3}};

class FirstScreenTest : public ProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartWithMainWindow(SourcePath(kDemo)));
        tabs = GetDlgItem(window, kPageHostId);
    }
    void TearDown() override {
        if (window) ExitWithTheExitButton();
    }

    HWND tabs = nullptr;
};

// The titles are read as soon as the window shows; the other pages then come without any action,
// each a child of the tab control that fills its display area (WaitForPage), behind the General page.
TEST_F(FirstScreenTest, EveryTabAtOnceThenThePagesByThemselves) {
    EXPECT_EQ(TabTitles(tabs), kTabTitles);
    EXPECT_EQ(SelectedTab(tabs), 0);
    for (const LatePage& late : kLatePages) {
        HWND page = WaitForPage(window, late.controlId, kStartTimeoutMs);
        ASSERT_NE(page, nullptr) << late.title << " never came into the tab: " << Describe(program);
        EXPECT_FALSE(PageShown(page)) << late.title;
    }
    EXPECT_TRUE(PageShown(FindPage(window, kGeneralGroupId)));
}

// Chosen as soon as the window shows, which may be before its page is made: the page shows once it
// is there, and no other page does.
TEST_F(FirstScreenTest, ATabChosenAtOnceShowsItsPageOnceMade) {
    const LatePage& support = kLatePages[2];
    ASSERT_TRUE(ChooseTab(tabs, support.tab));
    HWND page = nullptr;
    EXPECT_TRUE(WaitUntil([&] { return (page = FindPage(window, support.controlId)) && PageShown(page); },
                          kStartTimeoutMs))
        << Describe(program);
    EXPECT_EQ(SelectedTab(tabs), support.tab);
    EXPECT_FALSE(PageShown(FindPage(window, kGeneralGroupId)));
    for (const LatePage& late : kLatePages) {
        if (&late == &support) continue;
        HWND other = FindPage(window, late.controlId);
        ASSERT_NE(other, nullptr) << late.title << " came after Support";
        EXPECT_FALSE(PageShown(other)) << late.title;
    }
}

class NoAdapterTest : public testing::TestWithParam<const char*> {};

TEST_P(NoAdapterTest, SaysSoThenExits) {
    NimbelProcess program;
    ASSERT_TRUE(program.Start(ProgramPath(), FixturePath(GetParam()))) << ProgramPath();
    ExpectNoAdapterMessageThenExit(program);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, NoAdapterTest,
                         testing::Values("no-supported-adapters.json", "no-adapters.json"),
                         [](const auto& paramInfo) { return FixtureTestName(paramInfo.param); });

}  // namespace
}  // namespace e2e
