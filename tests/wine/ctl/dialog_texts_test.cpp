// list, show and stats against the dialog's own pages for the same fixture: the General page (and
// its DHCP dialog) and the statistics page of each adapter's family run here, their controls read,
// and nimbelctl's JSON must give the very same texts.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "pages/general/general_page.h"
#include "pages/statistics/ext_statistics_page.h"
#include "pages/statistics/statistics_page.h"
#include "resources/resource.h"
#include "tests/wine/ctl/nimbelctl_run.h"
#include "tests/wine/general/ui_helpers.h"
#include "tests/wine/support/simulator_fixture.h"

namespace {

constexpr char kTwoFamilies[] = "tests/wine/ctl/fixtures/two-families.json";
constexpr char kOneAdapter[] = "tests/wine/ctl/fixtures/moving-counters.json";
constexpr DWORD kWaitMs = 10000;
// SetTimer with the window and id of a running timer replaces that timer, which is how SetUp
// silences these three.
constexpr UINT_PTR kGeneralTimers[] = {1, 2, 3};
// The same number as kQueryTimer, but timer ids belong to a window, and the two pages are separate
// windows.
constexpr UINT_PTR kStatisticsTimer = 1;
constexpr UINT_PTR kQueryTimer = 1;
// Long enough never to fire during a test: the test starts every query itself.
constexpr UINT kNeverMs = 3600 * 1000;

// Pairs a key of nimbelctl's JSON with the control that shows the same text, so that the tests can
// loop over a table. A new text needs just a new row in the table of its page.
struct Bound {
    const char* key;
    int id;
};

// Where the pages show each text that nimbelctl gives under the key.
constexpr Bound kGeneralControls[] = {
    {"hostName", IDC_HOST_NAME},    {"domain", IDC_DOMAIN},         {"ipAddress", IDC_IP_ADDRESS},
    {"subnetMask", IDC_SUBNET_MASK}, {"gateway", IDC_GATEWAY},      {"winsServer", IDC_WINS_SERVER},
    {"dhcp", IDC_DHCP_STATE},       {"irq", IDC_IRQ},               {"ioRange", IDC_IO_RANGE},
    {"memoryRange", IDC_MEMORY_RANGE}, {"macAddress", IDC_MAC_ADDRESS}, {"deviceStatus", IDC_HARDWARE_STATUS},
};
// Kept apart from the general controls because these exist only while the DHCP dialog is open,
// where DhcpTexts reads them.
constexpr Bound kDhcpControls[] = {
    {"dhcpServer", IDC_DHCP_SERVER}, {"leaseObtained", IDC_LEASE_OBTAINED}, {"leaseExpires", IDC_LEASE_EXPIRES}};
// Compared for both families. The table after it holds what the extended page adds, and for a
// basic adapter those keys must be absent.
constexpr Bound kStatisticsControls[] = {
    {"connectionStatus", IDC_CONNECTION_STATUS}, {"lineSpeed", IDC_LINE_SPEED}, {"packetsSent", IDC_PACKETS_SENT},
    {"packetsReceived", IDC_PACKETS_RECEIVED},   {"oneCollision", IDC_ONE_COLLISION},
    {"moreCollisions", IDC_MORE_COLLISIONS},     {"alignmentErrors", IDC_ALIGNMENT_ERRORS},
    {"noBuffer", IDC_NO_BUFFER},
};
constexpr Bound kExtendedControls[] = {
    {"maxCollisions", IDC_MAX_COLLISIONS}, {"underruns", IDC_UNDERRUNS}, {"lateCollisions", IDC_LATE_COLLISIONS},
    {"deferred", IDC_DEFERRED},            {"crcErrors", IDC_CRC_ERRORS},
};

// A one-line control shows the lease time without the line feed its text ends with.
std::string WithoutFinalLineFeed(std::string text) {
    // back() on an empty string is undefined, so emptiness is tested first. One line feed at most
    // is removed.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// Runs the real pages in the test's own process against a simulator session, with their timers put
// off so that queries start when a test asks. A test brings the pages to a settled state, reads
// their controls, then runs nimbelctl on the same Fixture() and compares the two.
class DialogTextsTest : public testing::Test {
protected:
    // SetUp calls this, not the constructor, because a virtual call from the base constructor
    // would not reach the override of a derived fixture.
    virtual const char* Fixture() const { return kTwoFamilies; }

    void SetUp() override {
        // COM has to be ready before the simulator and the pages are created, and is given up last
        // in TearDown.
        CoInitialize(nullptr);
        simulator = std::make_unique<SimulatorSession>(Fixture());
        // Without WS_VISIBLE the parent window, and so the pages in it, never appear on the
        // screen.
        host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
        general = std::make_unique<CGeneralPage>();
        ASSERT_TRUE(general->Create(host));
        // Done before messages are pumped, so that the page's own timers cannot start a query in
        // the middle of a test.
        for (UINT_PTR id : kGeneralTimers) SetTimer(general->Handle(), id, kNeverMs, nullptr);
        // Must be read before the pumping below, since the first result to be handled replaces
        // this text.
        discoveryStatus = ControlText(general->Handle(), IDC_HARDWARE_STATUS);
        // The start's queries answered before a test starts its own: the page shows item 0's texts
        // once every one of them is complete.
        ASSERT_TRUE(PumpUntil([&] { return !ControlText(general->Handle(), IDC_IP_ADDRESS).empty(); }, kWaitMs))
            << simulator->Log();
        PumpQueued();
    }
    // The reverse of SetUp: the pages go before their parent window, and the simulator and COM
    // after everything that uses them. It runs even when an assertion in SetUp failed, so the
    // window is tested for null, and resetting an empty pointer does nothing.
    void TearDown() override {
        statistics.reset();
        general.reset();
        if (host) DestroyWindow(host);
        simulator.reset();
        CoUninitialize();
    }

    // Both queries of the adapter answered, as the page shows them then.
    void ShowAdapter(int index) {
        // Taken before the query starts. Taken later, the baseline for the wait could include the
        // query's own objects.
        const LONG idle = SimulatorLiveObjects();
        // Adapter 0 is already the selected one after SetUp, so its query is started again by the
        // timer message. SendMessage calls the page's handler directly, whatever the timer's
        // interval.
        if (index == 0)
            SendMessageA(general->Handle(), WM_TIMER, kQueryTimer, 0);
        else
            ASSERT_TRUE(general->SelectAdapter(index));
        ASSERT_TRUE(WaitForSimulatorAnswers(idle, kWaitMs)) << simulator->Log();
        // Comes after the wait, so that the controls are filled from the finished answers.
        general->RefreshDisplay();
    }
    // The DHCP dialog's texts, as the Info button shows them.
    std::map<std::string, std::string> DhcpTexts() {
        std::map<std::string, std::string> texts;
        // The watcher has to exist before the click that opens the dialog. Its callback fills
        // texts by reference, so the map is declared first.
        ModalWatcher watcher("DHCP Information", [&](HWND dialog) {
            for (const Bound& bound : kDhcpControls) texts[bound.key] = ControlText(dialog, bound.id);
            // Posted, so that the callback returns before the click closes the dialog it has been
            // reading.
            PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        });
        // Posted too: a sent click would not return until the modal dialog had closed, and the
        // wait below would never be reached in time.
        PostMessageA(GetDlgItem(general->Handle(), IDC_DHCP_INFO), BM_CLICK, 0, 0);
        EXPECT_TRUE(PumpUntil([&] { return watcher.Done(); }, kWaitMs));
        return texts;
    }
    // The family's statistics page after two samples of the adapter's instance.
    void SampleStatistics(bool extended) {
        // The first arm is converted by hand because pointers to two sibling classes have no
        // common type. The second then converts by itself.
        statistics = extended ? std::unique_ptr<StatisticsPageBase>(std::make_unique<CExtStatisticsPage>())
                              : std::make_unique<CStatisticsPage>();
        ASSERT_TRUE(statistics->Create(host));
        SetTimer(statistics->Handle(), kStatisticsTimer, kNeverMs, nullptr);
        // The name comes from the general page, so ShowAdapter must have run for the wanted
        // adapter before this.
        statistics->SetInstanceName(general->InstanceName());
        for (int sample = 0; sample < 2; ++sample) {
            // Read afresh for each sample, and each is answered before the next begins, so the two
            // never overlap.
            const LONG idle = SimulatorLiveObjects();
            statistics->SampleStatistics();
            ASSERT_TRUE(WaitForSimulatorAnswers(idle, kWaitMs)) << simulator->Log();
        }
        statistics->RefreshDisplay();
    }

    // TearDown empties these pointers itself: left to the destructor, they would be released after
    // CoUninitialize.
    std::unique_ptr<SimulatorSession> simulator;
    HWND host = nullptr;
    std::unique_ptr<CGeneralPage> general;
    std::unique_ptr<StatisticsPageBase> statistics;
    // What discovery left in the page before any result came.
    std::string discoveryStatus;
};

TEST_F(DialogTextsTest, ListGivesThePagesAdapterList) {
    const e2e::ConsoleRun run = RunNimbelctl({"list", "--json"}, Fixture());
    ASSERT_EQ(run.exitCode, 0u) << Describe(run);
    const nlohmann::json adapters = OutputJson(run)["adapters"];
    const AdapterList& list = general->Adapters();
    ASSERT_EQ(adapters.size(), static_cast<size_t>(list.adapterCount));
    // Keeps the loop from passing on a fixture with too few adapters to show their order.
    ASSERT_GE(list.adapterCount, 2) << "the fixture has two supported adapters";
    for (int i = 0; i < list.adapterCount; ++i) {
        EXPECT_EQ(adapters[i]["index"], i);
        EXPECT_EQ(adapters[i]["label"], list.adapterLabels[i]) << "the selector's item";
        EXPECT_EQ(adapters[i]["family"], list.families[i]);
        EXPECT_EQ(adapters[i]["deviceId"], list.deviceIds[i]);
    }
}

// With one adapter the page shows discovery's own status until the first result comes.
class OneAdapterDialogTextsTest : public DialogTextsTest {
protected:
    const char* Fixture() const override { return kOneAdapter; }
};

TEST_F(OneAdapterDialogTextsTest, ListGivesDiscoverysDeviceStatus) {
    const e2e::ConsoleRun run = RunNimbelctl({"list", "--json"}, Fixture());
    ASSERT_EQ(run.exitCode, 0u) << Describe(run);
    const nlohmann::json adapters = OutputJson(run)["adapters"];
    ASSERT_EQ(adapters.size(), 1u);
    // Two empty texts would be equal and prove nothing.
    ASSERT_FALSE(discoveryStatus.empty());
    EXPECT_EQ(adapters[0]["deviceStatus"], discoveryStatus);
}

// WithParamInterface adds GetParam to the existing fixture. TestWithParam would bring in
// testing::Test as a base a second time.
class DialogAdapterTextsTest : public DialogTextsTest, public testing::WithParamInterface<int> {};

TEST_P(DialogAdapterTextsTest, ShowGivesTheGeneralPagesTexts) {
    const int index = GetParam();
    ShowAdapter(index);
    const e2e::ConsoleRun run = RunNimbelctl({"show", "-a", std::to_string(index), "--json"}, Fixture());
    ASSERT_EQ(run.exitCode, 0u) << Describe(run);
    const nlohmann::json shown = OutputJson(run);
    EXPECT_EQ(shown["adapter"]["label"], general->Adapters().adapterLabels[index]);
    const nlohmann::json& facts = shown["general"];
    for (const Bound& bound : kGeneralControls)
        EXPECT_EQ(facts[bound.key], ControlText(general->Handle(), bound.id)) << bound.key;
    // The JSON has an array where the page has one control, so the lines are rebuilt: servers A
    // and B become "A\nB\n", and no server gives an empty text.
    std::string dnsLines;
    for (const auto& server : facts["dnsServers"]) dnsLines += server.get<std::string>() + "\n";
    EXPECT_EQ(dnsLines, ControlText(general->Handle(), IDC_DNS_SERVERS)) << "one server a line";
    // The dialog is opened once, and the map it returns lives until the loop ends.
    for (const auto& [key, text] : DhcpTexts()) EXPECT_EQ(facts[key], WithoutFinalLineFeed(text)) << key;
}

TEST_P(DialogAdapterTextsTest, StatsGivesTheStatisticsPagesTexts) {
    const int index = GetParam();
    ShowAdapter(index);
    // The family decides which page class is created and which layout nimbelctl must report.
    const bool extended = general->Adapters().families[index] == "QN74_77";
    SampleStatistics(extended);
    const e2e::ConsoleRun run = RunNimbelctl({"stats", "-a", std::to_string(index), "--json"}, Fixture());
    ASSERT_EQ(run.exitCode, 0u) << Describe(run);
    // A copy, not a reference into the temporary document, so that texts below stays valid.
    const nlohmann::json stats = OutputJson(run)["statistics"];
    EXPECT_EQ(stats["layout"], extended ? "extended" : "basic");
    const nlohmann::json& texts = stats["samples"][0]["texts"];
    for (const Bound& bound : kStatisticsControls)
        EXPECT_EQ(texts[bound.key], ControlText(statistics->Handle(), bound.id)) << bound.key;
    // For the basic layout the key must be missing, not empty. contains is used because indexing a
    // const object with a missing key is undefined.
    for (const Bound& bound : kExtendedControls) {
        if (extended)
            EXPECT_EQ(texts[bound.key], ControlText(statistics->Handle(), bound.id)) << bound.key;
        else
            EXPECT_FALSE(texts.contains(bound.key)) << bound.key << " is not on the basic page";
    }
}

// The values are adapter indexes in kTwoFamilies, one for each family, so an adapter added to that
// fixture is not covered until its index is added here.
INSTANTIATE_TEST_SUITE_P(Adapters, DialogAdapterTextsTest, testing::Values(0, 1),
                         [](const auto& paramInfo) { return "Adapter" + std::to_string(paramInfo.param); });

}  // namespace
