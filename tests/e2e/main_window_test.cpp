// The running program's main window with the demo adapters: title, tabs, selector and switching,
// Hide and the tray icon, the tray menu, and the ways out. The process exit code is the application's
// (0 whatever ended the dialog), so how the dialog ended shows in the call log: Exit cancels the
// statistics receiver's and the associators receiver's calls, Escape cancels nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/driver/controls.h"
#include "tests/e2e/driver/keys.h"
#include "tests/e2e/driver/pages.h"
#include "tests/e2e/driver/tabs.h"
#include "tests/e2e/driver/tray.h"
#include "tests/e2e/driver/wait.h"
#include "tests/e2e/driver/window_search.h"
#include "tests/e2e/expectations.h"
#include "tests/wine/support/call_log.h"

namespace e2e {
namespace {

constexpr DWORD kChangeTimeoutMs = 10000;
constexpr char kDemo[] = "simulator/fixtures/demo.json";
constexpr char kStatisticsCancel[] = "CancelAsyncCall \\\\.\\root\\wmi";
constexpr char kAssociatorsCancel[] = "CancelAsyncCall \\\\.\\root\\CIMV2";

std::vector<std::string> CancelCalls(const NimbelProcess& program) {
    return WithoutResults(CallsOf(program.CallLog(), "CancelAsyncCall"));
}

class MainWindowTest : public ProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartWithMainWindow(SourcePath(kDemo)));
        ASSERT_TRUE(WaitForIdle(program.ProcessId(), kStartTimeoutMs));
        selector = GetDlgItem(window, kSelectorId);
    }

    bool WaitShown(bool shown) {
        if (!WaitUntil([&] { return (IsWindowVisible(window) != FALSE) == shown; }, kChangeTimeoutMs)) return false;
        // A hidden window gives up the foreground after it has gone from the screen; a menu opened
        // before that would close again at once.
        if (!shown) WaitUntil([&] { return GetForegroundWindow() != window; }, kChangeTimeoutMs);
        return true;
    }
    HWND OpenTrayMenu() {
        HWND menu = nullptr;
        if (!SendTrayMouse(window, WM_RBUTTONUP)) return nullptr;
        WaitUntil([&] { return (menu = FindPopupMenu(program.ProcessId())) != nullptr; }, kChangeTimeoutMs / kMenuTries);
        return menu;
    }
    // Under Wine a menu opened while the foreground is still moving after a window came or went can
    // close again before it takes the keys; a user then opens it once more, and so does this.
    // True once `chosen` holds; `opened` tells whether any menu opened at all.
    bool ChooseFromTrayMenu(int position, const std::function<bool()>& chosen, bool& opened) {
        opened = false;
        for (int attempt = 0; attempt < kMenuTries; ++attempt) {
            HWND menu = OpenTrayMenu();
            if (!menu) continue;
            opened = true;
            if (ChooseMenuItem(menu, position) && WaitUntil(chosen, kChangeTimeoutMs / kMenuTries)) return true;
        }
        return false;
    }

    static constexpr int kMenuTries = 3;
    HWND selector = nullptr;
};

TEST_F(MainWindowTest, TitleTabsSelectorAndSwitching) {
    EXPECT_EQ(WindowText(window), "Nimbel");
    HWND tabs = GetDlgItem(window, kPageHostId);
    EXPECT_EQ(TabTitles(tabs), (std::vector<std::string>{"General", "Statistics", "NetCheck", "Support"}));
    EXPECT_EQ(SelectedTab(tabs), 0);
    EXPECT_EQ(ComboItems(window, kSelectorId),
              (std::vector<std::string>{"(Dev ID: 2) Quenlar QN7250 Fast Ethernet Adapter",
                                        "(Dev ID: 7) Quenlar QN7477 PCI Ethernet Adapter"}));
    EXPECT_EQ(ComboSelection(window, kSelectorId), 0);

    HWND general = FindPage(window, kGeneralGroupId);
    HWND statistics = WaitForPage(window, kLineSpeedId, kStartTimeoutMs);
    HWND netCheck = WaitForPage(window, kThroughputStartId, kStartTimeoutMs);
    ASSERT_NE(general, nullptr);
    ASSERT_NE(statistics, nullptr);
    ASSERT_NE(netCheck, nullptr);
    EXPECT_TRUE(PageShown(general));
    EXPECT_FALSE(PageShown(statistics));
    EXPECT_FALSE(PageShown(netCheck));
    for (int tab : {1, 0, 2, 1}) {
        ASSERT_TRUE(ChooseTab(tabs, tab)) << "tab " << tab;
        EXPECT_EQ(PageShown(general), tab == 0) << "General after choosing tab " << tab;
        EXPECT_EQ(PageShown(statistics), tab == 1) << "Statistics after choosing tab " << tab;
        EXPECT_EQ(PageShown(netCheck), tab == 2) << "NetCheck after choosing tab " << tab;
    }
    ExitWithTheExitButton();
}

TEST_F(MainWindowTest, EnterHidesAndTheTrayIconBringsItBack) {
    for (UINT click : {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}) {
        ASSERT_TRUE(PressKey(selector, VK_RETURN));
        EXPECT_TRUE(WaitShown(false)) << "Enter leaves the window shown";
        EXPECT_FALSE(program.HasExited());
        ASSERT_TRUE(SendTrayMouse(window, click));
        EXPECT_TRUE(WaitShown(true)) << "mouse message " << click << " on the icon leaves the window hidden";
    }
    ExitWithTheExitButton();
}

// The menu's items chosen by position: About opens the About box, Open shows the hidden window,
// Exit ends the program as the Exit button does.
TEST_F(MainWindowTest, TrayMenuOffersAboutOpenExitInThatOrder) {
    bool opened = false;
    HWND about = nullptr;
    EXPECT_TRUE(ChooseFromTrayMenu(0, [&] { return (about = FindAboutBox(program.ProcessId())) != nullptr; }, opened))
        << "the first item opened no About box";
    ASSERT_TRUE(opened) << "a right click opened no menu: " << Describe(program);
    if (about) {
        ASSERT_TRUE(ClickButton(about, kOkButtonId));
        EXPECT_TRUE(WaitUntil([&] { return FindAboutBox(program.ProcessId()) == nullptr; }, kChangeTimeoutMs));
        // The main window takes the foreground back once the box has gone, as a user sees it.
        WaitUntil([&] { return GetForegroundWindow() == window; }, kChangeTimeoutMs);
    }

    ASSERT_TRUE(PressKey(selector, VK_RETURN));
    ASSERT_TRUE(WaitShown(false));
    EXPECT_TRUE(ChooseFromTrayMenu(1, [&] { return IsWindowVisible(window) != FALSE; }, opened))
        << "the second item left the window hidden";
    ASSERT_TRUE(opened);

    ChooseFromTrayMenu(2, [&] { return program.HasExited(); }, opened);
    ASSERT_TRUE(opened);
    ExpectExit(program, 0);
    EXPECT_EQ(CancelCalls(program), (std::vector<std::string>{kStatisticsCancel, kAssociatorsCancel}));
}

struct EndCase {
    const char* name;
    std::function<bool(HWND window, HWND selector)> end;
    std::vector<std::string> cancels;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class EndTest : public MainWindowTest, public testing::WithParamInterface<EndCase> {};

// Exit cancels both receivers' calls; Escape and the close command end without cancelling.
TEST_P(EndTest, EndsTheProgram) {
    ASSERT_TRUE(GetParam().end(window, selector));
    ExpectExit(program, 0);
    EXPECT_EQ(CancelCalls(program), GetParam().cancels);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EndTest,
    testing::Values(
        EndCase{"ExitButton", [](HWND w, HWND) { return ClickButton(w, kExitButtonId); },
                {kStatisticsCancel, kAssociatorsCancel}},
        EndCase{"EscapeKey", [](HWND, HWND s) { return PressKey(s, VK_ESCAPE); }, {}},
        EndCase{"CloseCommand", [](HWND w, HWND) { return PostMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0) != FALSE; }, {}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
}  // namespace e2e
