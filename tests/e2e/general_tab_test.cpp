// The General tab of the running program: after start-up it shows, for the selected adapter, the
// texts that discovery and the first associators query bring, and the driver's class file is
// compiled from the program's own folder; its DHCP dialog opens over the main window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/driver/controls.h"
#include "tests/e2e/driver/pages.h"
#include "tests/e2e/driver/wait.h"
#include "tests/e2e/driver/window_search.h"
#include "tests/e2e/expectations.h"
#include "tests/wine/support/call_log.h"

namespace e2e {
namespace {

constexpr int kIpAddressId = 3077;
constexpr int kDhcpInfoId = 1039;
constexpr char kDhcpTitle[] = "DHCP Information";
// Results reach the controls once their query completes; this only bounds a program that hangs.
constexpr DWORD kShownTimeoutMs = 10000;

struct GeneralTabCase {
    const char* name;
    const char* fixture;  // relative to the source tree
    std::vector<std::pair<int, std::string>> texts;  // control id, text
    const char* classFile;  // compiled once, one second after the start
};

void PrintTo(const GeneralTabCase& c, std::ostream* out) { *out << c.name; }

std::string ProgramFolder() {
    const std::string program = ProgramPath();
    return program.substr(0, program.find_last_of('\\'));
}

// The demo selects its QN7250 first; the QN74_77 recorded after it decides the family, and the
// configuration object brings the selected adapter's own MAC address.
const GeneralTabCase kCases[] = {
    {"Demo", "simulator/fixtures/demo.json",
     {{kIpAddressId, "10.20.30.41"}, {3012, "00:E0:4C:72:50:02"}, {1003, "Normal"}, {1007, "NIMBEL-DEMO"},
      {1008, "10.20.0.1"}, {1009, "255.255.0.0"}, {1011, ""}, {1015, "D000 - D01F"}, {1014, "10"},
      {1019, "FEBFE000 - FEBFE01F"}, {1029, "Disabled"}, {1054, "10.20.0.2\n"}, {1052, "lab.example"},
      {kGeneralGroupId, "TCP/IP"}},
     "QNNIC.MOF"},
    {"OneAdapterWithItsResources", "tests/e2e/fixtures/general-tab.json",
     {{kIpAddressId, "10.20.30.40"}, {3012, "00:E0:4C:00:00:07"}, {1003, "This device is disabled."},
      {1007, "LAB-PC"}, {1008, "10.20.0.1"}, {1009, "255.255.0.0"}, {1011, "10.20.0.4"}, {1015, "E000 - E01F"},
      {1014, "10"}, {1019, "FEBFF000 - FEBFF01F"}, {1029, "Disabled"}, {1054, "10.20.0.2\n10.20.0.3\n"},
      {1052, "lab.example"}, {kGeneralGroupId, "TCP/IP"}},
     "QN7250.MOF"},
};

class GeneralTabTest : public ProgramTest, public testing::WithParamInterface<GeneralTabCase> {};

TEST_P(GeneralTabTest, ShowsTheSelectedAdaptersTexts) {
    const GeneralTabCase& c = GetParam();
    HWND page = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithPage(SourcePath(c.fixture), kGeneralGroupId, &page));
    EXPECT_TRUE(IsWindowVisible(page)) << "the General tab is the first one shown";

    const std::string& ip = c.texts.front().second;
    EXPECT_TRUE(WaitUntil([&] { return ControlText(page, kIpAddressId) == ip; }, kShownTimeoutMs)) << Describe(program);
    for (const auto& [id, text] : c.texts) EXPECT_EQ(ControlText(page, id), text) << "control " << id;

    const std::string compile = "CompileFile " + ProgramFolder() + "\\" + c.classFile +
                                " options=0x2 class=0x0 instance=0x0 -> 0x00000000";
    const auto compiles = [&] { return CallsOf(program.CallLog(), "CompileFile").size(); };
    EXPECT_TRUE(WaitUntil([&] { return compiles() > 0; }, kShownTimeoutMs)) << Describe(program);
    const std::vector<std::string> calls = program.CallLog();
    EXPECT_NE(std::find(calls.begin(), calls.end(), compile), calls.end()) << compile << "\n" << Describe(program);
    // Timer 3 stops at its registering tick: one compile.
    EXPECT_EQ(compiles(), 1u) << Describe(program);

    ExitWithTheExitButton();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GeneralTabTest, testing::ValuesIn(kCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// "Info" opens DHCP Information as Windows places a dialog for its owner, the main window: its client
// area at the template's position, (0, 0) of the owner's, on top, and holding the window until Close.
class DhcpDialogTest : public ProgramTest {};

TEST_F(DhcpDialogTest, OpensOverTheMainWindowAndHoldsIt) {
    HWND page = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithPage(SourcePath("simulator/fixtures/demo.json"), kGeneralGroupId, &page));
    ASSERT_TRUE(ClickButton(page, kDhcpInfoId));
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (dialog = FindDialog(program.ProcessId(), kDhcpTitle)) != nullptr; },
                          kShownTimeoutMs))
        << Describe(program);
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), window);
    POINT ownerOrigin{0, 0}, origin{0, 0};
    ClientToScreen(window, &ownerOrigin);
    ClientToScreen(dialog, &origin);
    EXPECT_EQ(origin.x, ownerOrigin.x);
    EXPECT_EQ(origin.y, ownerOrigin.y);
    RECT placed{}, main{};
    GetWindowRect(dialog, &placed);
    GetWindowRect(window, &main);
    RECT overlap{};
    EXPECT_TRUE(IntersectRect(&overlap, &placed, &main) && EqualRect(&overlap, &placed)) << "not over the main window";
    EXPECT_NE(GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "not on top";
    EXPECT_FALSE(IsWindowEnabled(window)) << "the main window takes input while the dialog is open";

    ASSERT_TRUE(ClickButton(dialog, IDOK));
    EXPECT_TRUE(WaitUntil([&] { return FindDialog(program.ProcessId(), kDhcpTitle) == nullptr; }, kShownTimeoutMs));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(window) != FALSE; }, kShownTimeoutMs));
    ExitWithTheExitButton();
}

}  // namespace
}  // namespace e2e
