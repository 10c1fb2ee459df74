#include "pages/general/general_page.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "resources/resource.h"
#include "tests/wine/general/ui_helpers.h"
#include "tests/wine/support/simulator_fixture.h"

namespace {

constexpr char kConnect[] = "ConnectServer \\\\.\\root\\CIMV2 -> 0x00000000";
constexpr char kDiscovery[] = "ExecQuery \\\\.\\root\\CIMV2 flags=0x20 select * from Win32_NetworkAdapter -> 0x00000000";
constexpr char kAssociators[] =
    "ExecQueryAsync \\\\.\\root\\CIMV2 flags=0x0 associators of {Win32_NetworkAdapter.DeviceID=\"1\"} -> 0x00000000";
constexpr char kAdapterQuery[] =
    "ExecQueryAsync \\\\.\\root\\CIMV2 flags=0x0 select * from Win32_NetworkAdapter where DeviceID='1' -> 0x00000000";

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
        ClosePage();
        CoUninitialize();
    }

    void OpenPage(const char* fixture) {
        simulator = std::make_unique<SimulatorSession>(std::string("tests/wine/general/fixtures/") + fixture);
        host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
        page = std::make_unique<CGeneralPage>();
        ASSERT_TRUE(page->Create(host));
    }

    // Nothing may arrive at a page that is gone: its calls are cancelled first.
    void ClosePage() {
        if (!page) return;
        for (CQuerySink* sink : {page->associatorsSink.Get(), page->adapterQuerySink.Get()}) {
            if (page->services && sink) page->services->CancelAsyncCall(sink);
        }
        page.reset();
        DestroyWindow(host);
        simulator.reset();
    }

    std::string Log() const { return simulator->Log(); }
    std::string Shown(int id) const { return ControlText(page->Handle(), id); }
    void Timer(UINT_PTR id) { SendMessageA(page->Handle(), WM_TIMER, id, 0); }
    bool WaitForLog(const std::string& line, size_t times = 1, DWORD milliseconds = 5000) {
        return PumpUntil([&] { return Count(Log(), line) >= times; }, milliseconds);
    }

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

    EXPECT_EQ(page->adapterList.adapterCount, 1);
    EXPECT_EQ(page->adapterList.familyCode, "QN7250");
    EXPECT_TRUE(page->associatorsSink);
    EXPECT_FALSE(page->adapterQuerySink);
    // Discovery ends with a refresh; the group box kept the caption it had before the first exchange.
    EXPECT_EQ(Shown(IDC_MAC_ADDRESS), "00:0A:CD:11:22:33");
    EXPECT_EQ(Shown(IDC_HARDWARE_STATUS), "Normal");
    EXPECT_EQ(Shown(IDC_TCPIP_GROUP), "TCP/IP");
}

TEST_F(GeneralPageTest, ResultsReachTheControlsAtTheNextRefresh) {
    OpenPage("qn7250.json");
    ASSERT_TRUE(PumpUntil([&] { return page->adapterInfo.ioRange == "E000 - E01F"; }, 5000)) << Log();
    EXPECT_EQ(Shown(IDC_IP_ADDRESS), "") << "results change fields only";
    // QN7250 stops timer 3 at its first tick, so timer 2 (3 s) brings the texts.
    ASSERT_TRUE(PumpUntil([&] { return Shown(IDC_IP_ADDRESS) == "192.168.0.17"; }, 3500));

    const std::pair<int, std::string> shown[] = {
        {IDC_IP_ADDRESS, "192.168.0.17"}, {IDC_MAC_ADDRESS, "00:0A:CD:11:22:33"},
        {IDC_HARDWARE_STATUS, "Normal"}, {IDC_HOST_NAME, "WORKSTATION"}, {IDC_GATEWAY, "192.168.0.1"},
        {IDC_SUBNET_MASK, "255.255.255.0"}, {IDC_WINS_SERVER, "192.168.0.4"}, {IDC_IO_RANGE, "E000 - E01F"},
        {IDC_IRQ, "11"}, {IDC_MEMORY_RANGE, "FEBFF000 - FEBFF01F"}, {IDC_DHCP_STATE, "Enabled"},
        {IDC_DNS_SERVERS, "192.168.0.2\n192.168.0.3\n"}, {IDC_DOMAIN, "example.lan"}, {IDC_TCPIP_GROUP, "TCP/IP"},
    };
    for (const auto& [id, text] : shown) EXPECT_EQ(Shown(id), text) << "control " << id;
    EXPECT_EQ(page->adapterInfo.pnpCaption, "Quenlar QN7250 Fast Ethernet Adapter");
    EXPECT_EQ(page->adapterInfo.leaseObtained, CtimeText(1704447000));
}

TEST_F(GeneralPageTest, TimerOneRepeatsBothQueriesWithTheSameReceivers) {
    OpenPage("qn7250.json");
    CQuerySink* associators = page->associatorsSink.Get();
    Timer(1);
    Timer(1);
    const std::string log = Log();
    EXPECT_EQ(Count(log, kAdapterQuery), 2u) << log;
    EXPECT_EQ(Count(log, kAssociators), 3u) << log;
    EXPECT_LT(log.find(kAdapterQuery), log.rfind(kAssociators)) << "adapter query first";
    EXPECT_EQ(page->associatorsSink.Get(), associators);
    ASSERT_TRUE(page->adapterQuerySink);
    ASSERT_TRUE(PumpUntil([&] { return page->adapterQuerySink->ReferenceCount() == 1; }, 5000))
        << "after the calls only the page holds its receiver";
}

TEST_F(GeneralPageTest, TheAdapterQueryWritesTheDeviceIdentifierAsAnEscapedLiteral) {
    OpenPage("escaped_device_id.json");
    Timer(1);
    EXPECT_NE(Log().find("ExecQueryAsync \\\\.\\root\\CIMV2 flags=0x0 "
                         "select * from Win32_NetworkAdapter where DeviceID='A\\\\B\\'C' -> 0x00000000"),
              std::string::npos)
        << Log();
    EXPECT_TRUE(PumpUntil([&] { return page->adapterInfo.caption == "[0000000A] escaped"; }, 5000))
        << "the literal names the adapter exactly";
}

TEST_F(GeneralPageTest, ARefusedQueryDropsItsReceiverAndTheNextMakesANewOne) {
    OpenPage("refused_associators.json");
    EXPECT_NE(Log().find("associators of {Win32_NetworkAdapter.DeviceID=\"1\"} -> 0x80041001"), std::string::npos)
        << Log();
    EXPECT_FALSE(page->associatorsSink) << "the refused call's receiver is dropped";

    Timer(1);
    EXPECT_EQ(Count(Log(), "associators of {Win32_NetworkAdapter.DeviceID=\"1\"} -> 0x80041001"), 2u);
    EXPECT_FALSE(page->associatorsSink);
    EXPECT_TRUE(page->adapterQuerySink) << "the accepted adapter query keeps its receiver";

    page->currentAdapter = 1;
    Timer(1);
    EXPECT_NE(Log().find("associators of {Win32_NetworkAdapter.DeviceID=\"2\"} -> 0x00000000"), std::string::npos)
        << Log();
    ASSERT_TRUE(page->associatorsSink) << "a new receiver for the accepted call";
    EXPECT_TRUE(PumpUntil([&] { return page->adapterInfo.ipAddress == "192.168.0.17"; }, 5000));
}

TEST_F(GeneralPageTest, FamilyQN7250RegistersTheDriverClassesOnceFromTheProgramsFolder) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    SetCurrentDirectoryA(temp);  // not where the file is looked for
    const DWORD opened = GetTickCount();
    OpenPage("qn7250.json");
    SetWindowTextA(GetDlgItem(page->Handle(), IDC_IP_ADDRESS), "stale");

    const std::string compile =
        "CompileFile " + ProgramFolder() + "\\QN7250.MOF options=0x2 class=0x0 instance=0x0 -> 0x00000000";
    ASSERT_TRUE(WaitForLog(compile, 1, 2500)) << Log();
    // Timer 2 first refreshes 3 s after the start; before that only timer 3 could have.
    if (GetTickCount() - opened < 2900)
        EXPECT_EQ(Shown(IDC_IP_ADDRESS), "stale") << "the registering tick does not refresh";
    PumpFor(1500);
    EXPECT_EQ(Count(Log(), "CompileFile"), 1u) << Log();
    EXPECT_FALSE(KillTimer(page->Handle(), 3)) << "timer 3 is stopped";
}

// Two refreshes within less than 2 s of each other cannot both come from timer 2 (every 3 s).
TEST_F(GeneralPageTest, FamilyQN7160RefreshesEverySecondAndRegistersNothing) {
    OpenPage("qn7160.json");
    ASSERT_TRUE(PumpUntil([&] { return page->adapterInfo.ipAddress == "192.168.0.17"; }, 2000)) << Log();
    for (const char* round : {"first", "second"}) {
        SetWindowTextA(GetDlgItem(page->Handle(), IDC_HOST_NAME), "stale");
        EXPECT_TRUE(PumpUntil([&] { return Shown(IDC_HOST_NAME) == "WORKSTATION"; }, 1900)) << round << " refresh";
    }
    EXPECT_EQ(Count(Log(), "CompileFile"), 0u) << Log();
    EXPECT_TRUE(KillTimer(page->Handle(), 3)) << "timer 3 keeps running";
}

TEST_F(GeneralPageTest, TheDhcpDialogShowsTheLastStoredTexts) {
    OpenPage("qn7250.json");
    ASSERT_TRUE(PumpUntil([&] { return page->adapterInfo.dhcpServer == "192.168.0.1"; }, 5000)) << Log();
    page->adapterInfo.dhcpServer = "10.1.1.1";  // stored after the results, as a later adapter's would be

    std::string server, obtained, expires;
    ModalWatcher watcher("DHCP Information", [&](HWND dialog) {
        server = ControlText(dialog, IDC_DHCP_SERVER);
        obtained = ControlText(dialog, IDC_LEASE_OBTAINED);
        expires = ControlText(dialog, IDC_LEASE_EXPIRES);
        PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
    PostMessageA(GetDlgItem(page->Handle(), IDC_DHCP_INFO), BM_CLICK, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return watcher.Done(); }, 5000));
    EXPECT_EQ(server, "10.1.1.1");
    EXPECT_EQ(obtained, CtimeText(1704447000));
    EXPECT_EQ(expires, CtimeText(1704447000 + 86400));
}

}  // namespace
