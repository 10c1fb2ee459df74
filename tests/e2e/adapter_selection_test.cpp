// Two Quenlar adapters of different families: the General tab shows the selected one's texts as
// soon as its results are in, never the other's, and the Statistics tab shows the page of the
// selected adapter's family.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/driver/controls.h"
#include "tests/e2e/driver/pages.h"
#include "tests/e2e/driver/tabs.h"
#include "tests/e2e/driver/wait.h"
#include "tests/e2e/expectations.h"

namespace e2e {
namespace {

constexpr char kFixture[] = "two-quenlar.json";
// Results come within milliseconds; this only bounds a broken program on a loaded machine.
constexpr DWORD kShownTimeoutMs = 15000;
constexpr int kIpAddressId = 3077;

using Texts = std::vector<std::pair<int, std::string>>;  // control id, text

// Item 0, recorded first: a QN7250. Item 1, recorded last: a QN74_77, which decides the page at start.
const Texts kFirstAdapter = {
    {kIpAddressId, "172.16.4.40"}, {3012, "00:E0:4C:72:50:04"}, {1003, "Normal"}, {1007, "BENCH-A"},
    {1008, "127.0.0.4"}, {1009, "255.255.0.0"}, {1011, "172.16.0.3"}, {1015, "D000 - D01F"}, {1014, "10"},
    {1029, "Enabled"}, {1054, "172.16.0.2\n"}, {1052, "first.example"}};
const Texts kSecondAdapter = {
    {kIpAddressId, "10.77.9.90"}, {3012, "00:50:56:74:77:09"}, {1003, "This device is disabled."},
    {1007, "BENCH-B"}, {1008, "127.0.0.5"}, {1009, "255.255.255.0"}, {1011, ""}, {1015, ""}, {1014, ""},
    {1029, "Disabled"}, {1054, ""}, {1052, "second.example"}};

HWND GeneralPage(HWND mainWindow) { return FindPage(mainWindow, kGeneralGroupId); }

bool Shows(HWND page, const Texts& texts) {
    return std::all_of(texts.begin(), texts.end(),
                       [&](const auto& text) { return ControlText(page, text.first) == text.second; });
}

// As the user's choice reaches the window: CB_SETCURSEL tells nobody, CBN_SELCHANGE does.
void Select(HWND mainWindow, int item) {
    HWND selector = GetDlgItem(mainWindow, kSelectorId);
    SendMessageTimeoutA(selector, CB_SETCURSEL, static_cast<WPARAM>(item), 0, SMTO_ABORTIFHUNG, kReplyTimeoutMs,
                        nullptr);
    PostMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(kSelectorId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(selector));
}

bool Logged(const NimbelProcess& program, const std::string& line) {
    const std::vector<std::string> calls = program.CallLog();
    return std::find(calls.begin(), calls.end(), line) != calls.end();
}

class AdapterSelectionTest : public ProgramTest {
protected:
    void SetUp() override {
        HWND general = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartWithPage(FixturePath(kFixture), kGeneralGroupId, &general));
    }
    void TearDown() override {
        if (window) ExitWithTheExitButton();
    }
};

TEST_F(AdapterSelectionTest, TheSelectedAdaptersTextsReplaceTheOthersAtOnce) {
    HWND general = GeneralPage(window);
    ASSERT_TRUE(WaitUntil([&] { return Shows(general, kFirstAdapter); }, kShownTimeoutMs)) << Describe(program);

    Select(window, 1);
    EXPECT_TRUE(WaitUntil([&] { return Shows(general, kSecondAdapter); }, kShownTimeoutMs)) << Describe(program);
    for (const auto& [id, text] : kSecondAdapter) EXPECT_EQ(ControlText(general, id), text) << "control " << id;
    for (const auto& [id, text] : kFirstAdapter) {
        if (!text.empty()) {
            EXPECT_NE(ControlText(general, id), text) << "the first adapter's text in " << id;
        }
    }
    EXPECT_TRUE(Logged(program, "ExecQueryAsync \\\\.\\root\\CIMV2 flags=0x0 "
                                "select * from Win32_NetworkAdapter where DeviceID='9' -> 0x00000000"))
        << Describe(program);
    EXPECT_TRUE(Logged(program, "ExecQueryAsync \\\\.\\root\\CIMV2 flags=0x0 "
                                "associators of {Win32_NetworkAdapter.DeviceID=\"9\"} -> 0x00000000"))
        << Describe(program);

    Select(window, 0);
    EXPECT_TRUE(WaitUntil([&] { return Shows(general, kFirstAdapter); }, kShownTimeoutMs)) << Describe(program);
    EXPECT_TRUE(Logged(program, "ExecQueryAsync \\\\.\\root\\CIMV2 flags=0x0 "
                                "select * from Win32_NetworkAdapter where DeviceID='4' -> 0x00000000"))
        << Describe(program);
}

// The page at start follows the family recorded last (QN74_77, the extended page); a selection
// brings the page of the selected adapter's family, in the same tab, with that adapter's counters.
TEST_F(AdapterSelectionTest, TheStatisticsTabShowsThePageOfTheSelectedFamily) {
    HWND tabs = GetDlgItem(window, kPageHostId);
    const std::vector<std::string> titles = TabTitles(tabs);
    HWND extended = FindPage(window, kLineSpeedId);
    ASSERT_NE(extended, nullptr);
    EXPECT_NE(GetDlgItem(extended, kCrcErrorsId), nullptr) << "the extended page at start";
    ASSERT_TRUE(ChooseTab(tabs, 1));

    Select(window, 0);
    HWND basic = nullptr;
    // The page that goes loses its controls one by one, so only another window counts as the new page.
    EXPECT_TRUE(WaitUntil([&] {
        basic = FindPage(window, kLineSpeedId);
        return basic && basic != extended && !GetDlgItem(basic, kCrcErrorsId) && PageShown(basic);
    }, kShownTimeoutMs)) << "the Statistics tab stays selected and shows the new page: " << Describe(program);
    ASSERT_NE(basic, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(extended); }, kShownTimeoutMs)) << "one statistics page at a time";
    EXPECT_EQ(TabTitles(tabs), titles);
    EXPECT_TRUE(WaitUntil([&] { return ControlText(basic, kLineSpeedId) == "100 Mbps "; }, kShownTimeoutMs))
        << "the first adapter's line speed: " << Describe(program);

    Select(window, 1);
    HWND again = nullptr;
    EXPECT_TRUE(WaitUntil([&] {
        again = FindPage(window, kLineSpeedId);
        return again && again != basic && GetDlgItem(again, kCrcErrorsId) && PageShown(again);
    }, kShownTimeoutMs)) << Describe(program);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return ControlText(again, kCrcErrorsId) == "3"; }, kShownTimeoutMs))
        << "the second adapter's counters: " << Describe(program);
    EXPECT_EQ(ControlText(again, kLineSpeedId), "1000 Mbps ");
}

// The page's periodic refreshes: timer 3's first tick registers the driver classes (logged as
// CompileFile) after one second without refreshing, and timer 2 refreshes first after three. Texts
// on screen while the log has no CompileFile yet came from the completed query.
TEST_F(AdapterSelectionTest, TheGeneralTabFillsWhenTheFirstQueryCompletes) {
    HWND general = GeneralPage(window);
    const ULONGLONG shownAt = GetTickCount64();
    std::vector<std::string> callsWhenFilled;
    ASSERT_TRUE(WaitUntil([&] {
        if (ControlText(general, kIpAddressId).empty()) return false;
        callsWhenFilled = program.CallLog();
        return true;
    }, kShownTimeoutMs)) << Describe(program);
    std::printf("General tab filled %llu ms after the window showed\n", GetTickCount64() - shownAt);
    for (const std::string& call : callsWhenFilled)
        EXPECT_NE(call.rfind("CompileFile ", 0), 0u) << "filled only after the first timer tick: " << Describe(program);
    EXPECT_TRUE(Shows(general, kFirstAdapter)) << Describe(program);
}

}  // namespace
}  // namespace e2e
