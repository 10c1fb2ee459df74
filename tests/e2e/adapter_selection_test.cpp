// Two Quenlar adapters of different families: the General tab shows the selected one's texts as
// soon as its results are in, never the other's, and the Statistics tab shows the page of the
// selected adapter's family, from the start on, with the layout and texts nimbelctl gives it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/driver/console_process.h"
#include "tests/e2e/driver/controls.h"
#include "tests/e2e/driver/pages.h"
#include "tests/e2e/driver/paths.h"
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

// Item 0, recorded first: a QN7250. Item 1, recorded last: a QN74_77.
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

// The page at start is item 0's (QN7250, the basic page); a selection brings the page of the
// selected adapter's family, in the same tab, with that adapter's counters.
TEST_F(AdapterSelectionTest, TheStatisticsTabShowsThePageOfTheSelectedFamily) {
    HWND tabs = GetDlgItem(window, kPageHostId);
    const std::vector<std::string> titles = TabTitles(tabs);
    HWND first = WaitForPage(window, kLineSpeedId, kStartTimeoutMs);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetDlgItem(first, kCrcErrorsId), nullptr) << "item 0's basic page at start";
    ASSERT_TRUE(ChooseTab(tabs, 1));

    Select(window, 1);
    HWND extended = nullptr;
    EXPECT_TRUE(WaitUntil([&] {
        extended = FindPage(window, kLineSpeedId);
        return extended && extended != first && GetDlgItem(extended, kCrcErrorsId) && PageShown(extended);
    }, kShownTimeoutMs)) << "the Statistics tab stays selected and shows the new page: " << Describe(program);
    ASSERT_NE(extended, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return ControlText(extended, kCrcErrorsId) == "3"; }, kShownTimeoutMs))
        << "the second adapter's counters: " << Describe(program);
    EXPECT_EQ(ControlText(extended, kLineSpeedId), "1000 Mbps ");
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(first); }, kShownTimeoutMs)) << "one statistics page at a time";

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
}

// The page asks again for the selected adapter's own object only every 15 seconds. Item 0's whole
// texts, its MAC address among them, on screen while the log holds one such query came from the
// queries of the start.
TEST_F(AdapterSelectionTest, TheGeneralTabFillsWhenTheFirstQueryCompletes) {
    HWND general = GeneralPage(window);
    const ULONGLONG shownAt = GetTickCount64();
    std::vector<std::string> callsWhenFilled;
    ASSERT_TRUE(WaitUntil([&] {
        if (!Shows(general, kFirstAdapter)) return false;
        callsWhenFilled = program.CallLog();
        return true;
    }, kShownTimeoutMs)) << Describe(program);
    std::printf("General tab filled %llu ms after the window showed\n", GetTickCount64() - shownAt);
    const std::string firstAdapterQuery =
        "ExecQueryAsync \\\\.\\root\\CIMV2 flags=0x0 "
        "select * from Win32_NetworkAdapter where DeviceID='4' -> 0x00000000";
    EXPECT_EQ(std::count(callsWhenFilled.begin(), callsWhenFilled.end(), firstAdapterQuery), 1)
        << "filled before the periodic query: " << Describe(program);
}

// Item 0 is a QN7477, recorded first; item 1, a QN7250, is recorded last. Only the adapters' own
// objects carry their MAC addresses.
constexpr char kStartFixture[] = "first-item-start.json";
constexpr DWORD kConsoleTimeoutMs = 30000;

// The statistics controls by the names nimbelctl gives their texts.
const std::pair<const char*, int> kStatisticsControls[] = {
    {"connectionStatus", 1041}, {"lineSpeed", kLineSpeedId}, {"packetsSent", 3041}, {"packetsReceived", 3042},
    {"oneCollision", 3078},     {"moreCollisions", 3082},    {"alignmentErrors", 3096}, {"noBuffer", 3092},
    {"maxCollisions", 1023},    {"underruns", 1024},         {"lateCollisions", 1026},  {"deferred", 1027},
    {"crcErrors", kCrcErrorsId}};

size_t CallsWith(const std::vector<std::string>& calls, const std::string& part) {
    return static_cast<size_t>(std::count_if(calls.begin(), calls.end(), [&](const std::string& call) {
        return call.find(part) != std::string::npos;
    }));
}

// Empty when the page has the layout of nimbelctl's statistics and shows their first sample's texts.
std::string Disagreement(HWND page, const nlohmann::json& statistics) {
    const bool extended = statistics.value("layout", "") == "extended";
    if ((GetDlgItem(page, kCrcErrorsId) != nullptr) != extended)
        return "the page's layout is not " + statistics.value("layout", std::string("?"));
    const nlohmann::json& texts = statistics["samples"][0]["texts"];
    std::string differences;
    for (const auto& [name, id] : kStatisticsControls) {
        if (!texts.contains(name)) continue;
        const std::string shown = ControlText(page, id);
        if (shown != texts[name].get<std::string>())
            differences += std::string(" ") + name + ": \"" + shown + "\" where nimbelctl has " + texts[name].dump();
    }
    return differences;
}

nlohmann::json Nimbelctl(const std::vector<std::string>& arguments) {
    const ConsoleRun run =
        RunConsoleProgram(WindowsPath(NIMBELCTL_PROGRAM), arguments, FixturePath(kStartFixture), kConsoleTimeoutMs);
    EXPECT_EQ(run.exitCode, 0u) << run.error;
    return nlohmann::json::parse(run.output, nullptr, false);
}

class FirstItemAtStartTest : public ProgramTest {
protected:
    void TearDown() override {
        if (window) ExitWithTheExitButton();
    }
};

// Start-up is a selection of item 0: its own object and its associated objects are asked for at
// once, and its family's page samples its instance. The General page repeats its two queries every
// 15 s and the main window samples every 5 s, so a log with each call once shows the texts came
// before any periodic query.
TEST_F(FirstItemAtStartTest, ItemZeroIsShownWholeBeforeAnyPeriodicQuery) {
    ASSERT_NO_FATAL_FAILURE(StartWithMainWindow(FixturePath(kStartFixture)));
    HWND general = GeneralPage(window);
    ASSERT_NE(general, nullptr);
    const Texts itemZero = {{kIpAddressId, "10.6.0.6"}, {3012, "00:50:56:74:77:06"}, {1003, "Normal"},
                            {1007, "START-A"}, {1029, "Enabled"}};
    HWND statistics = nullptr;
    std::vector<std::string> calls;
    ASSERT_TRUE(WaitUntil([&] {
        statistics = FindPage(window, kLineSpeedId);
        if (!statistics || !Shows(general, itemZero) || ControlText(statistics, kCrcErrorsId) != "13" ||
            ControlText(statistics, kLineSpeedId) != "1000 Mbps / Full Duplex")
            return false;
        calls = program.CallLog();
        return true;
    }, kShownTimeoutMs)) << Describe(program);
    EXPECT_EQ(CallsWith(calls, "select * from Win32_NetworkAdapter where DeviceID='6' -> 0x00000000"), 1u)
        << Describe(program);
    EXPECT_EQ(CallsWith(calls, "associators of {Win32_NetworkAdapter.DeviceID=\"6\"} -> 0x00000000"), 1u)
        << Describe(program);
    EXPECT_EQ(CallsWith(calls, "select * from QNNIC_CRC_ERROR_OID where InstanceName='Quenlar QN7477 Gigabit Adapter'"),
              1u) << Describe(program);
    EXPECT_EQ(CallsWith(calls, "DeviceID='8'") + CallsWith(calls, "DeviceID=\"8\"") +
                  CallsWith(calls, "InstanceName='Quenlar QN7250"),
              0u) << "item 1 is not asked for: " << Describe(program);

    const nlohmann::json report = Nimbelctl({"report"});
    ASSERT_TRUE(report.contains("adapters") && report["adapters"].size() == 2) << report.dump(2);
    EXPECT_EQ(Disagreement(statistics, report["adapters"][0]["statistics"]), "") << report.dump(2);
    const nlohmann::json second = Nimbelctl({"stats", "-a", "1", "-c", "1", "--json"});
    ASSERT_TRUE(second.contains("statistics")) << second.dump(2);
    const nlohmann::json& reported = report["adapters"][1]["statistics"];
    EXPECT_EQ(second["statistics"]["layout"], reported["layout"]);
    EXPECT_EQ(second["statistics"]["samples"][0]["texts"], reported["samples"][0]["texts"]);

    Select(window, 1);
    HWND other = nullptr;
    EXPECT_TRUE(WaitUntil([&] {
        other = FindPage(window, kLineSpeedId);
        return other && other != statistics && Disagreement(other, second["statistics"]).empty();
    }, kShownTimeoutMs)) << (other ? Disagreement(other, second["statistics"]) : "no page") << Describe(program);
}

}  // namespace
}  // namespace e2e
