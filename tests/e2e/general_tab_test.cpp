// The General tab of the running program: after start-up it shows, for the selected adapter, the
// texts that discovery and the first associators query bring.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/driver/controls.h"
#include "tests/e2e/driver/window_search.h"
#include "tests/e2e/expectations.h"

namespace e2e {
namespace {

constexpr int kTcpIpGroupId = 1064;
constexpr int kIpAddressId = 3077;
// A result reaches the controls at the next refresh, at most 3 s after it arrives.
constexpr DWORD kShownTimeoutMs = 10000;

struct GeneralTabCase {
    const char* name;
    const char* fixture;
    std::vector<std::pair<int, std::string>> texts;  // control id, text
};

void PrintTo(const GeneralTabCase& c, std::ostream* out) { *out << c.name; }

// The page is the dialog inside the tab control whose group box reads "TCP/IP".
HWND FindGeneralPage(HWND mainWindow) {
    for (HWND window : ChildWindows(mainWindow)) {
        if (ClassName(window) == "#32770" && ControlText(window, kTcpIpGroupId) == "TCP/IP") return window;
    }
    return nullptr;
}

bool WaitForText(HWND page, int id, const std::string& text, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (ControlText(page, id) != text) {
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(100);
    }
    return true;
}

const GeneralTabCase kCases[] = {
    {"OneAdapterWithItsResources", "general-tab.json",
     {{kIpAddressId, "10.20.30.40"}, {3012, "00:E0:4C:00:00:07"}, {1003, "This device is disabled."},
      {1007, "LAB-PC"}, {1008, "10.20.0.1"}, {1009, "255.255.0.0"}, {1011, "10.20.0.4"}, {1015, "E000 - E01F"},
      {1014, "10"}, {1019, "FEBFF000 - FEBFF01F"}, {1029, "Disabled"}, {1054, "10.20.0.2\n10.20.0.3\n"},
      {1052, "lab.example"}, {kTcpIpGroupId, "TCP/IP"}}},
};

class GeneralTabTest : public testing::TestWithParam<GeneralTabCase> {};

TEST_P(GeneralTabTest, ShowsTheSelectedAdaptersTexts) {
    const GeneralTabCase& c = GetParam();
    NimbelProcess program;
    ASSERT_TRUE(program.Start(ProgramPath(), FixturePath(c.fixture))) << ProgramPath();
    HWND window = program.WaitForMainWindow(kStartTimeoutMs);
    ASSERT_NE(window, nullptr) << "no main window: " << Describe(program);
    HWND page = FindGeneralPage(window);
    ASSERT_NE(page, nullptr) << "no General page: " << Describe(program);
    EXPECT_TRUE(IsWindowVisible(page)) << "the General tab is the first one shown";

    const std::string& ip = c.texts.front().second;
    EXPECT_TRUE(WaitForText(page, kIpAddressId, ip, kShownTimeoutMs)) << Describe(program);
    for (const auto& [id, text] : c.texts) EXPECT_EQ(ControlText(page, id), text) << "control " << id;

    ASSERT_TRUE(ClickButton(window, kExitButtonId));
    ExpectExit(program, 0);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GeneralTabTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
