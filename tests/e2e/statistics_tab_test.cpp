// The Statistics tab of the running program: the page chosen by the selected adapter's family, its
// texts for that adapter's instance, and the counters moving as the driver's do.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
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

// The adapter's instance name comes with the General page's first results, and a sample naming it
// goes out at once; a sample's results are shown when its last row is in. These only bound a
// program that hangs.
constexpr DWORD kTextsTimeoutMs = 30000;
constexpr DWORD kMovesTimeoutMs = 15000;
constexpr int kPacketsSentId = 3041;
constexpr int kPacketsReceivedId = 3042;

struct StatisticsCase {
    const char* name;
    const char* fixture;  // relative to the source tree
    const char* instance;
    bool extended;
    std::size_t classes;
    std::vector<std::pair<int, std::string>> texts;  // control id, exact text
    std::vector<int> counters;                        // controls that show a number
    std::vector<int> empty;                           // classes the adapter's driver lacks
};

void PrintTo(const StatisticsCase& c, std::ostream* out) { *out << c.name; }

bool IsNumber(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

unsigned long long Number(const std::string& text) { return IsNumber(text) ? std::stoull(text) : 0; }

// The classes of the samples that name the instance.
std::set<std::string> SampledClasses(const NimbelProcess& program, const std::string& instance) {
    const std::string prefix = "ExecQueryAsync \\\\.\\root\\wmi flags=0x0 select * from ";
    const std::string suffix = " where InstanceName='" + instance + "' -> 0x00000000";
    std::set<std::string> classes;
    for (const std::string& line : program.CallLog()) {
        if (line.rfind(prefix, 0) != 0 || line.size() < prefix.size() + suffix.size() ||
            line.compare(line.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        classes.insert(line.substr(prefix.size(), line.size() - prefix.size() - suffix.size()));
    }
    return classes;
}

// Item 0 is selected at start, and the page is its family's. The demo's item 0 is its QN7250: the
// basic page. The other fixture records the QN74_77 first and a QN7250 last: the extended page,
// whose maker's counters that driver publishes only in part.
const StatisticsCase kCases[] = {
    {"DemoBasicPage", "simulator/fixtures/demo.json", "Quenlar QN7250 Fast Ethernet Adapter", false, 12,
     {{1041, "Connected"}, {1013, "100 Mbps / Half Duplex"}},
     {kPacketsSentId, kPacketsReceivedId, 3078, 3082, 3092, 3096},
     {}},
    {"ExtendedPage", "tests/e2e/fixtures/basic-family.json", "Quenlar QN7477 Gigabit Adapter", true, 19,
     {{1041, "Disconnected"}, {1013, "1000 Mbps / Full Duplex"}, {3078, "7"}, {3082, "8"}, {3092, "9"},
      {3096, "10"}, {1028, "11"}},
     {kPacketsSentId, kPacketsReceivedId},
     {1023, 1024, 1026, 1027}},
};

class StatisticsTabTest : public ProgramTest, public testing::WithParamInterface<StatisticsCase> {};

TEST_P(StatisticsTabTest, ShowsTheSelectedAdaptersCountersAsTheyMove) {
    const StatisticsCase& c = GetParam();
    HWND page = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithPage(SourcePath(c.fixture), kLineSpeedId, &page));
    EXPECT_EQ(GetDlgItem(page, kCrcErrorsId) != nullptr, c.extended) << "the page chosen by the family";
    ASSERT_TRUE(ChooseTab(GetDlgItem(window, kPageHostId), 1));
    EXPECT_TRUE(PageShown(page));

    const auto shown = [&] {
        for (const auto& [id, text] : c.texts)
            if (ControlText(page, id) != text) return false;
        for (int id : c.counters)
            if (!IsNumber(ControlText(page, id))) return false;
        return true;
    };
    EXPECT_TRUE(WaitUntil(shown, kTextsTimeoutMs)) << Describe(program);
    for (const auto& [id, text] : c.texts) EXPECT_EQ(ControlText(page, id), text) << "control " << id;
    for (int id : c.counters) EXPECT_TRUE(IsNumber(ControlText(page, id))) << "control " << id;
    for (int id : c.empty) EXPECT_EQ(ControlText(page, id), "") << "control " << id;

    const unsigned long long received = Number(ControlText(page, kPacketsReceivedId));
    EXPECT_TRUE(WaitUntil([&] { return Number(ControlText(page, kPacketsReceivedId)) > received; }, kMovesTimeoutMs))
        << "packets received stayed at " << received;

    const std::set<std::string> classes = SampledClasses(program, c.instance);
    EXPECT_EQ(classes.size(), c.classes) << Describe(program);
    EXPECT_EQ(classes.count("QNNIC_CRC_ERROR_OID"), c.extended ? 1u : 0u);
    ExitWithTheExitButton();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, StatisticsTabTest, testing::ValuesIn(kCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// The driver's total of packets sent passes 2147483647 a few seconds after the start: the text
// shows the full count, not a wrapped negative one.
class StatisticsCounterTest : public ProgramTest {};

TEST_F(StatisticsCounterTest, ACounterPastTwoToTheThirtyFirstShowsInFull) {
    HWND page = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithPage(FixturePath("basic-family.json"), kLineSpeedId, &page));
    EXPECT_TRUE(WaitUntil([&] { return Number(ControlText(page, kPacketsSentId)) > 2147483647ull; }, kTextsTimeoutMs))
        << "packets sent: \"" << ControlText(page, kPacketsSentId) << "\"";
    ExitWithTheExitButton();
}

// Item 1 of the demo's selector is its QN7477: the General page asks for its associated objects at
// once, and the extended page that its family has takes the tab and samples its instance as soon as
// they bring its name; that driver also publishes the maker's extended counters.
class StatisticsSelectionTest : public ProgramTest {};

TEST_F(StatisticsSelectionTest, AnotherAdapterIsSampledOnceItsInstanceNameArrives) {
    constexpr DWORD kSelectionTimeoutMs = 45000;
    constexpr int kMaxCollisionsId = 1023;
    const std::string second = "Quenlar QN7477 PCI Ethernet Adapter";
    HWND page = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithPage(SourcePath("simulator/fixtures/demo.json"), kLineSpeedId, &page));
    EXPECT_EQ(GetDlgItem(page, kMaxCollisionsId), nullptr) << "the first adapter's page has no such counter";
    HWND selector = GetDlgItem(window, kSelectorId);
    // CB_SETCURSEL tells nobody; the user's choice reaches the window as CBN_SELCHANGE.
    SendMessageA(selector, CB_SETCURSEL, 1, 0);
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(kSelectorId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(selector));
    EXPECT_TRUE(WaitUntil([&] {
        HWND extended = FindPage(window, kMaxCollisionsId);
        return extended && IsNumber(ControlText(extended, kMaxCollisionsId));
    }, kSelectionTimeoutMs)) << Describe(program);
    EXPECT_EQ(SampledClasses(program, second).size(), 19u) << Describe(program);
    ExitWithTheExitButton();
}

}  // namespace
}  // namespace e2e
