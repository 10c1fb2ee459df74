#include "pages/general/general_page.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "resources/resource.h"
#include "tests/wine/general/ui_helpers.h"
#include "tests/wine/support/freed_memory_watch.h"
#include "tests/wine/support/message_counter.h"
#include "tests/wine/support/simulator_fixture.h"

namespace {

constexpr char kConnect[] = "ConnectServer \\\\.\\root\\CIMV2 -> 0x00000000";
constexpr char kDiscovery[] = "ExecQuery \\\\.\\root\\CIMV2 flags=0x20 select * from Win32_NetworkAdapter -> 0x00000000";
constexpr char kAssociators[] =
    "ExecQueryAsync \\\\.\\root\\CIMV2 flags=0x0 associators of {Win32_NetworkAdapter.DeviceID=\"1\"} -> 0x00000000";
constexpr char kAdapterQuery[] =
    "ExecQueryAsync \\\\.\\root\\CIMV2 flags=0x0 select * from Win32_NetworkAdapter where DeviceID='1' -> 0x00000000";
constexpr DWORD kWaitMs = 10000;
constexpr UINT_PTR kQueryTimer = 1;
constexpr UINT_PTR kRefreshTimer = 2;
constexpr UINT_PTR kRegistrationTimer = 3;
// Long enough never to fire during a test: the test sends the timer's messages itself.
constexpr UINT kNeverMs = 3600 * 1000;

// The controls whose texts belong to the selected adapter.
constexpr int kAdapterControls[] = {IDC_IP_ADDRESS, IDC_MAC_ADDRESS, IDC_HARDWARE_STATUS, IDC_HOST_NAME,
                                    IDC_GATEWAY, IDC_SUBNET_MASK, IDC_WINS_SERVER, IDC_IO_RANGE, IDC_IRQ,
                                    IDC_MEMORY_RANGE, IDC_DHCP_STATE, IDC_DNS_SERVERS, IDC_DOMAIN};

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// The folder of this test program, where the page looks for the driver's class files.
std::string ProgramFolder() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of('\\'));
}

std::string CtimeText(std::time_t time) {
    return std::ctime(&time);
}

// The page inside a hidden window, as the main window holds it inside its tab control.
class GeneralPageTest : public testing::Test {
protected:
    void SetUp() override { CoInitialize(nullptr); }
    void TearDown() override {
        page.reset();
        if (host) DestroyWindow(host);
        simulator.reset();
        CoUninitialize();
    }

    void OpenPage(const char* fixture, unsigned delayMs = 0) {
        const std::string path = std::string("tests/wine/general/fixtures/") + fixture;
        simulator = delayMs ? std::make_unique<SimulatorSession>(path, delayMs) : std::make_unique<SimulatorSession>(path);
        host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
        page = std::make_unique<CGeneralPage>();
        ASSERT_TRUE(page->Create(host));
    }
    // The page starts its three timers; they are put off, so only results can change the controls
    // and the test sends the timers' messages itself.
    void StopTimers() {
        for (UINT_PTR id : {kQueryTimer, kRefreshTimer, kRegistrationTimer}) {
            EXPECT_TRUE(KillTimer(page->Handle(), id)) << "timer " << id << " was not started";
            SetTimer(page->Handle(), id, kNeverMs, nullptr);
        }
    }

    std::string Log() const { return simulator->Log(); }
    std::string Shown(int id) const { return ControlText(page->Handle(), id); }
    HWND Control(int id) const { return GetDlgItem(page->Handle(), id); }
    void Timer(UINT_PTR id) { SendMessageA(page->Handle(), WM_TIMER, id, 0); }
    bool WaitForShown(int id, const std::string& text) {
        return PumpUntil([&] { return Shown(id) == text; }, kWaitMs);
    }
    bool WaitForAnswers(LONG idle) { return WaitForSimulatorAnswers(idle, kWaitMs); }

    std::unique_ptr<SimulatorSession> simulator;
    HWND host = nullptr;
    std::unique_ptr<CGeneralPage> page;
};

TEST_F(GeneralPageTest, StartsWithConnectionDiscoveryAndTheFirstAssociatorsQuery) {
    OpenPage("qn7250.json");
    const std::string log = Log();
    const size_t connect = log.find(kConnect), discovery = log.find(kDiscovery), associators = log.find(kAssociators);
    ASSERT_NE(connect, std::string::npos) << log;
    ASSERT_NE(discovery, std::string::npos) << log;
    ASSERT_NE(associators, std::string::npos) << log;
    EXPECT_LT(connect, discovery);
    EXPECT_LT(discovery, associators);
    EXPECT_EQ(Count(log, "ExecQueryAsync"), 1u) << "the adapter query waits for timer 1:\n" << log;

    EXPECT_EQ(page->Adapters().adapterCount, 1);
    EXPECT_EQ(page->Adapters().familyCode, "QN7250");
    EXPECT_EQ(page->InstanceName(), "") << "no result yet";
    // Discovery ends with a refresh; the group box kept the caption it had before the first exchange.
    EXPECT_EQ(Shown(IDC_MAC_ADDRESS), "00:0A:CD:11:22:33");
    EXPECT_EQ(Shown(IDC_HARDWARE_STATUS), "Normal");
    EXPECT_EQ(Shown(IDC_TCPIP_GROUP), "TCP/IP");
}

TEST_F(GeneralPageTest, ResultsReachTheControlsWhenTheirQueryCompletes) {
    OpenPage("qn7250.json");
    StopTimers();
    ASSERT_TRUE(WaitForShown(IDC_IP_ADDRESS, "192.168.0.17")) << Log();

    const std::pair<int, std::string> shown[] = {
        {IDC_IP_ADDRESS, "192.168.0.17"}, {IDC_MAC_ADDRESS, "00:0A:CD:11:22:33"},
        {IDC_HARDWARE_STATUS, "Normal"}, {IDC_HOST_NAME, "WORKSTATION"}, {IDC_GATEWAY, "192.168.0.1"},
        {IDC_SUBNET_MASK, "255.255.255.0"}, {IDC_WINS_SERVER, "192.168.0.4"}, {IDC_IO_RANGE, "E000 - E01F"},
        {IDC_IRQ, "11"}, {IDC_MEMORY_RANGE, "FEBFF000 - FEBFF01F"}, {IDC_DHCP_STATE, "Enabled"},
        {IDC_DNS_SERVERS, "192.168.0.2\n192.168.0.3\n"}, {IDC_DOMAIN, "example.lan"}, {IDC_TCPIP_GROUP, "TCP/IP"},
    };
    for (const auto& [id, text] : shown) EXPECT_EQ(Shown(id), text) << "control " << id;
    EXPECT_EQ(page->InstanceName(), "Quenlar QN7250 Fast Ethernet Adapter");
}

// Each refresh reads every bound control's text to compare it, so the reads of one control count
// the refreshes.
TEST_F(GeneralPageTest, ACompletedQueryRefreshesOnce) {
    OpenPage("qn7250.json");
    StopTimers();
    const LONG idle = SimulatorLiveObjects() - 1;  // all but the associators call
    MessageCounter reads(Control(IDC_DOMAIN), WM_GETTEXT);
    ASSERT_TRUE(WaitForShown(IDC_IP_ADDRESS, "192.168.0.17")) << Log();
    ASSERT_TRUE(WaitForAnswers(idle));
    EXPECT_EQ(reads.Count(), 1) << "five objects and a final status, one refresh";
}

TEST_F(GeneralPageTest, ARefreshWithUnchangedTextsSetsNoText) {
    OpenPage("qn7250.json");
    StopTimers();
    ASSERT_TRUE(WaitForShown(IDC_IP_ADDRESS, "192.168.0.17")) << Log();
    std::vector<std::unique_ptr<MessageCounter>> sets;
    for (HWND child = GetWindow(page->Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        sets.push_back(std::make_unique<MessageCounter>(child, WM_SETTEXT));
    const auto textsSet = [&] {
        int count = 0;
        for (const auto& counter : sets) count += counter->Count();
        return count;
    };
    Timer(kRefreshTimer);
    EXPECT_EQ(textsSet(), 0);

    SetWindowTextA(Control(IDC_GATEWAY), "stale");
    Timer(kRefreshTimer);
    EXPECT_EQ(Shown(IDC_GATEWAY), "192.168.0.1");
    EXPECT_EQ(textsSet(), 2) << "the test's own text and the one it replaced";
}

TEST_F(GeneralPageTest, TimerOneRepeatsBothQueriesForTheSelectedAdapter) {
    OpenPage("qn7250.json");
    StopTimers();
    Timer(kQueryTimer);
    Timer(kQueryTimer);
    const std::string log = Log();
    EXPECT_EQ(Count(log, kAdapterQuery), 2u) << log;
    EXPECT_EQ(Count(log, kAssociators), 3u) << log;
    EXPECT_LT(log.find(kAdapterQuery), log.rfind(kAssociators)) << "adapter query first";
    EXPECT_TRUE(WaitForShown(IDC_IP_ADDRESS, "192.168.0.17")) << log;
}

// Selecting the adapter again asks for its own object at once, and nothing else brings its MAC address.
TEST_F(GeneralPageTest, TheAdapterQueryWritesTheDeviceIdentifierAsAnEscapedLiteral) {
    OpenPage("escaped_device_id.json");
    StopTimers();
    ASSERT_TRUE(page->SelectAdapter(0));
    EXPECT_EQ(Shown(IDC_MAC_ADDRESS), "") << "cleared by the selection";
    EXPECT_NE(Log().find("ExecQueryAsync \\\\.\\root\\CIMV2 flags=0x0 "
                         "select * from Win32_NetworkAdapter where DeviceID='A\\\\B\\'C' -> 0x00000000"),
              std::string::npos)
        << Log();
    EXPECT_TRUE(WaitForShown(IDC_MAC_ADDRESS, "00:0A:CD:11:22:33")) << "the literal names the adapter exactly";
}

TEST_F(GeneralPageTest, ARefusedQueryIsTriedAgainAtTheNextTick) {
    OpenPage("refused_associators.json");
    StopTimers();
    const std::string refused = "associators of {Win32_NetworkAdapter.DeviceID=\"1\"} -> 0x80041001";
    EXPECT_EQ(Count(Log(), refused), 1u) << Log();
    Timer(kQueryTimer);
    EXPECT_EQ(Count(Log(), refused), 2u) << Log();

    ASSERT_TRUE(page->SelectAdapter(1));
    EXPECT_NE(Log().find("associators of {Win32_NetworkAdapter.DeviceID=\"2\"} -> 0x00000000"), std::string::npos)
        << Log();
    EXPECT_TRUE(WaitForShown(IDC_IP_ADDRESS, "192.168.0.17"));
}

// Adapter 1 is selected at first; adapter 2 has other texts, and no I/O, IRQ, WINS or DNS servers.
TEST_F(GeneralPageTest, SelectingAnAdapterShowsOnlyItsTexts) {
    OpenPage("two_adapters.json");
    StopTimers();
    const LONG idle = SimulatorLiveObjects() - 2;  // all but the start's adapter and associators calls
    std::vector<std::string> announced;
    page->SetInstanceNameHandler([&](const std::string& name) { announced.push_back(name); });
    ASSERT_TRUE(WaitForAnswers(idle)) << Log();
    std::vector<std::string> first;
    for (int id : kAdapterControls) first.push_back(Shown(id));
    EXPECT_EQ(first.front(), "192.168.1.11");

    ASSERT_TRUE(page->SelectAdapter(1));
    for (int id : kAdapterControls) EXPECT_EQ(Shown(id), "") << "control " << id << " right after the selection";
    EXPECT_EQ(page->InstanceName(), "");
    const std::string log = Log();
    EXPECT_NE(log.find("select * from Win32_NetworkAdapter where DeviceID='2' -> 0x00000000"), std::string::npos)
        << log;
    EXPECT_NE(log.find("associators of {Win32_NetworkAdapter.DeviceID=\"2\"} -> 0x00000000"), std::string::npos)
        << log;

    ASSERT_TRUE(WaitForAnswers(idle)) << Log();
    const std::pair<int, std::string> second[] = {
        {IDC_IP_ADDRESS, "10.2.2.22"}, {IDC_MAC_ADDRESS, "00:0A:CD:22:22:22"},
        {IDC_HARDWARE_STATUS, "This device is disabled."}, {IDC_HOST_NAME, "SECOND-HOST"},
        {IDC_DOMAIN, "second.lan"}, {IDC_GATEWAY, "10.2.2.1"}, {IDC_SUBNET_MASK, "255.0.0.0"},
        {IDC_DHCP_STATE, "Disabled"}, {IDC_WINS_SERVER, ""}, {IDC_IO_RANGE, ""}, {IDC_IRQ, ""},
        {IDC_MEMORY_RANGE, ""}, {IDC_DNS_SERVERS, ""}};
    for (const auto& [id, text] : second) EXPECT_EQ(Shown(id), text) << "control " << id;
    for (size_t i = 0; i < std::size(kAdapterControls); ++i)
        if (!first[i].empty()) {
            EXPECT_NE(Shown(kAdapterControls[i]), first[i]) << "control " << kAdapterControls[i];
        }
    EXPECT_EQ(page->InstanceName(), "Quenlar QN7477 Gigabit Adapter");
    EXPECT_EQ(announced, (std::vector<std::string>{"Quenlar QN7250 Fast Ethernet Adapter",
                                                   "Quenlar QN7477 Gigabit Adapter"}));
}

// Discovery records adapter 2 last; until adapter 1's own objects arrive, none of adapter 2's texts
// show. Start-up selects adapter 1 as a selection does: its own object is asked for at once.
TEST_F(GeneralPageTest, AtStartNoTextOfTheAdapterRecordedLastShows) {
    OpenPage("two_adapters.json", 300);
    StopTimers();
    EXPECT_EQ(Shown(IDC_MAC_ADDRESS), "");
    EXPECT_EQ(Shown(IDC_HARDWARE_STATUS), "");
    EXPECT_EQ(Count(Log(), kAdapterQuery), 1u) << Log();
    EXPECT_EQ(Count(Log(), kAssociators), 1u) << Log();
    ASSERT_TRUE(WaitForShown(IDC_IP_ADDRESS, "192.168.1.11")) << Log();
    EXPECT_EQ(Shown(IDC_MAC_ADDRESS), "00:0A:CD:11:11:11");
    EXPECT_EQ(Shown(IDC_HARDWARE_STATUS), "Normal");
}

// The first adapter's answers are still on their way when the second is selected.
TEST_F(GeneralPageTest, AResultForThePreviousAdapterNeverShows) {
    OpenPage("two_adapters.json", 300);
    StopTimers();
    const LONG idle = SimulatorLiveObjects() - 2;  // all but the start's two calls
    ASSERT_TRUE(page->SelectAdapter(1));
    EXPECT_NE(Log().find("CancelAsyncCall \\\\.\\root\\CIMV2 -> 0x00000000"), std::string::npos) << Log();
    ASSERT_TRUE(WaitForShown(IDC_IP_ADDRESS, "10.2.2.22")) << Log();
    ASSERT_TRUE(WaitForAnswers(idle));
    EXPECT_EQ(Shown(IDC_HOST_NAME), "SECOND-HOST");
    EXPECT_EQ(Shown(IDC_IRQ), "");
    EXPECT_EQ(page->InstanceName(), "Quenlar QN7477 Gigabit Adapter");
}

// Nothing of a page that went is touched by the answers that come after it.
TEST_F(GeneralPageTest, AnswersAfterThePageWentChangeNothing) {
    OpenPage("two_adapters.json", 500);
    ASSERT_TRUE(page->SelectAdapter(1));  // both queries in flight
    const size_t cancels = Count(Log(), "CancelAsyncCall");
    freed_memory::Arm();
    page.reset();
    EXPECT_TRUE(PumpUntil([] { return SimulatorLiveObjects() == 0; }, kWaitMs)) << "every call answered";
    EXPECT_TRUE(freed_memory::DisarmAndCheck()) << "a late answer wrote to the page's memory";
    EXPECT_EQ(Count(Log(), "CancelAsyncCall"), cancels) << "a page that goes cancels nothing";
}

TEST_F(GeneralPageTest, FamilyQN7250RegistersTheDriverClassesOnceFromTheProgramsFolder) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    SetCurrentDirectoryA(temp);  // not where the file is looked for
    OpenPage("qn7250.json");
    StopTimers();
    ASSERT_TRUE(WaitForShown(IDC_IP_ADDRESS, "192.168.0.17")) << Log();
    SetWindowTextA(Control(IDC_IP_ADDRESS), "stale");

    Timer(kRegistrationTimer);
    const std::string compile =
        "CompileFile " + ProgramFolder() + "\\QN7250.MOF options=0x2 class=0x0 instance=0x0 -> 0x00000000";
    EXPECT_EQ(Count(Log(), compile), 1u) << Log();
    EXPECT_EQ(Count(Log(), "CompileFile"), 1u) << Log();
    EXPECT_EQ(Shown(IDC_IP_ADDRESS), "stale") << "the registering tick does not refresh";
    EXPECT_FALSE(KillTimer(page->Handle(), kRegistrationTimer)) << "timer 3 is stopped";
}

TEST_F(GeneralPageTest, FamilyQN7160RefreshesOnTimerThreeAndRegistersNothing) {
    OpenPage("qn7160.json");
    StopTimers();
    ASSERT_TRUE(WaitForShown(IDC_IP_ADDRESS, "192.168.0.17")) << Log();
    for (const char* round : {"first", "second"}) {
        SetWindowTextA(Control(IDC_HOST_NAME), "stale");
        Timer(kRegistrationTimer);
        EXPECT_EQ(Shown(IDC_HOST_NAME), "WORKSTATION") << round << " tick";
    }
    EXPECT_EQ(Count(Log(), "CompileFile"), 0u) << Log();
    EXPECT_TRUE(KillTimer(page->Handle(), kRegistrationTimer)) << "timer 3 keeps running";
}

TEST_F(GeneralPageTest, TheDhcpDialogShowsTheStoredTexts) {
    OpenPage("qn7250.json");
    ASSERT_TRUE(WaitForShown(IDC_IP_ADDRESS, "192.168.0.17")) << Log();

    std::string server, obtained, expires;
    ModalWatcher watcher("DHCP Information", [&](HWND dialog) {
        server = ControlText(dialog, IDC_DHCP_SERVER);
        obtained = ControlText(dialog, IDC_LEASE_OBTAINED);
        expires = ControlText(dialog, IDC_LEASE_EXPIRES);
        PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
    PostMessageA(Control(IDC_DHCP_INFO), BM_CLICK, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return watcher.Done(); }, kWaitMs));
    EXPECT_EQ(server, "192.168.0.1");
    EXPECT_EQ(obtained, CtimeText(1704447000));
    EXPECT_EQ(expires, CtimeText(1704447000 + 86400));
}

}  // namespace
