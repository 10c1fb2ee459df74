#include "pages/general/general_page.h"

#include "model/adapters/discovery.h"
#include "model/adapters/driver_class_file.h"
#include "model/adapters/driver_classes.h"
#include "framework/window/message_box.h"
#include "framework/window/message_map.h"
#include "pages/general/dhcp_info.h"
#include "model/general/general_queries.h"
#include "model/general/general_results.h"
#include "pages/general/network_connections_command.h"
#include "pages/netcheck/ping_control_registration.h"
#include "pages/page_connection.h"
#include "resources/resource.h"

namespace {

constexpr UINT_PTR kQueryTimer = 1;
constexpr UINT_PTR kRefreshTimer = 2;
constexpr UINT_PTR kRegistrationTimer = 3;
constexpr UINT kQueryPeriodMs = 15000;
constexpr UINT kRefreshPeriodMs = 3000;
constexpr UINT kRegistrationPeriodMs = 1000;
constexpr UINT kSystemDirectoryCharacters = 260;

}  // namespace

// Both receivers write the same record, and the page is shown once the calls of both are complete.
CGeneralPage::CGeneralPage()
    : Dialog(IDD_GENERAL),
      namespacePath("\\\\.\\root\\CIMV2"),
      associatorsSink([this](long count, IWbemClassObject** objects) { HandleResults(count, objects); },
                      [this] { QueryCompleted(); }),
      adapterQuerySink([this](long count, IWbemClassObject** objects) { HandleResults(count, objects); },
                       [this] { QueryCompleted(); }) {}

// The receivers let go of the page with it; a result still on its way then changes nothing.
CGeneralPage::~CGeneralPage() {
    if (Handle()) KillTimer(Handle(), kQueryTimer);
}

void CGeneralPage::DoDataExchange(DataExchange& exchange) {
    exchange.Text(IDC_IP_ADDRESS, adapterInfo.ipAddress);
    exchange.Text(IDC_MAC_ADDRESS, adapterInfo.macAddress);
    exchange.Text(IDC_HARDWARE_STATUS, adapterInfo.hardwareStatus);
    exchange.Text(IDC_HOST_NAME, adapterInfo.hostName);
    exchange.Text(IDC_GATEWAY, adapterInfo.gateway);
    exchange.Text(IDC_SUBNET_MASK, adapterInfo.subnetMask);
    exchange.Text(IDC_WINS_SERVER, adapterInfo.winsServer);
    exchange.Text(IDC_IO_RANGE, adapterInfo.ioRange);
    exchange.Text(IDC_IRQ, adapterInfo.irq);
    exchange.Text(IDC_MEMORY_RANGE, adapterInfo.memoryRange);
    exchange.Text(IDC_DHCP_STATE, adapterInfo.dhcpState);
    exchange.Text(IDC_DNS_SERVERS, adapterInfo.dnsServers);
    exchange.Text(IDC_DOMAIN, adapterInfo.domain);
    exchange.Text(IDC_TCPIP_GROUP, groupCaption);
}

bool CGeneralPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const MessageMap<CGeneralPage> map{
        route::Timer(&CGeneralPage::OnTimer),
        route::Message(PostedRefresh::kMessage, &CGeneralPage::OnRefreshRequest),
        route::Command(IDC_DHCP_INFO, &CGeneralPage::ShowDHCPInfo),
        route::Command(IDC_NETWORK_CONNECTIONS, &CGeneralPage::OpenNetworkConnections),
    };
    return map.Dispatch(*this, message, wParam, lParam, result);
}

// No exchange towards the controls first: the one from them in ConnectNamespace must be the page's
// first, so the group box caption is read before anything is written to it.
bool CGeneralPage::OnInitDialog() {
    values.Attach(Handle(), {IDC_IP_ADDRESS, IDC_MAC_ADDRESS, IDC_HARDWARE_STATUS, IDC_HOST_NAME, IDC_GATEWAY,
                             IDC_SUBNET_MASK, IDC_WINS_SERVER, IDC_IO_RANGE, IDC_IRQ, IDC_MEMORY_RANGE,
                             IDC_DHCP_STATE, IDC_DNS_SERVERS, IDC_DOMAIN});
    ConnectNamespace();
    DiscoverAdapters();
    // Item 0 starts selected. With one adapter, discovery has already shown its own object's texts;
    // with more, they were the last recorded adapter's, so item 0's own object is asked for too.
    if (adapterList.adapterCount > 1) QueryAdapter();
    QueryAssociators();
    SetTimer(Handle(), kQueryTimer, kQueryPeriodMs, nullptr);
    SetTimer(Handle(), kRefreshTimer, kRefreshPeriodMs, nullptr);
    SetTimer(Handle(), kRegistrationTimer, kRegistrationPeriodMs, nullptr);
    // Before the main window makes the NetCheck page, whose template creates the control.
    RegisterPingControl(false);
    return true;
}

void CGeneralPage::ConnectNamespace() {
    ConnectPageNamespace(*this, namespacePath, services);
}

void CGeneralPage::DiscoverAdapters() {
    if (!::DiscoverAdapters(services.Get(), adapterList, adapterInfo)) return;
    // Discovery leaves the last recorded adapter's texts, but the selection starts at the first,
    // whose own texts come with its associated objects.
    if (adapterList.adapterCount > 1) ClearResultTexts(adapterInfo);
    RefreshDisplay();
}

// The selected adapter's own object, named by its device identifier.
void CGeneralPage::QueryAdapter() {
    if (currentAdapter < 0 || currentAdapter >= kMaxAdapters) return;
    StartQuery(adapterQuerySink, AdapterQuery(adapterList.deviceIds[currentAdapter]));
}

int CGeneralPage::RegisterPingControl(bool unregister) {
    return RegisterPingControlLibrary(unregister);
}

void CGeneralPage::QueryAssociators() {
    if (currentAdapter < 0 || currentAdapter >= kMaxAdapters) return;
    StartQuery(associatorsSink, AssociatorsQuery(adapterList.objectPaths[currentAdapter]));
}

void CGeneralPage::StartQuery(QueryReceiver& receiver, const std::string& wql) {
    if (!services) return;
    if (FAILED(receiver.StartAsyncQuery(services.Get(), wql))) receiver.Drop();
}

// A selection asks for two things at once; half of the adapter's texts would show otherwise.
void CGeneralPage::QueryCompleted() {
    for (const QueryReceiver* receiver : {&associatorsSink, &adapterQuerySink})
        if (*receiver && receiver->Get()->CallsInFlight() > 0) return;
    refresh.Request(Handle());
}

void CGeneralPage::HandleResults(long count, IWbemClassObject** objects) {
    HandleGeneralResults(count, objects, adapterInfo);
}

void CGeneralPage::RefreshDisplay() {
    UpdateData(false);
}

bool CGeneralPage::SelectAdapter(int index) {
    if (index < 0 || index >= adapterList.adapterCount) return false;
    currentAdapter = index;
    // Results of the previous adapter's calls must not land among the new one's texts.
    associatorsSink.Abandon(services.Get());
    adapterQuerySink.Abandon(services.Get());
    ClearResultTexts(adapterInfo);
    announcedInstanceName.clear();
    RefreshDisplay();
    QueryAdapter();
    QueryAssociators();
    return true;
}

void CGeneralPage::CancelQueries() {
    associatorsSink.Cancel(services.Get());
}

// A new instance name is announced after the texts are on screen.
LRESULT CGeneralPage::OnRefreshRequest(WPARAM, LPARAM) {
    if (!refresh.Take()) return 0;
    RefreshDisplay();
    if (adapterInfo.pnpCaption != announcedInstanceName) {
        announcedInstanceName = adapterInfo.pnpCaption;
        if (instanceNameHandler && !announcedInstanceName.empty()) instanceNameHandler(announcedInstanceName);
    }
    return 0;
}

void CGeneralPage::OnTimer(UINT_PTR timerId) {
    if (timerId == kQueryTimer) {
        QueryAdapter();
        QueryAssociators();
        return;
    }
    if (timerId == kRegistrationTimer && DriverClassFileName(adapterList.familyCode)) {
        // Stopped first, so that nothing dispatched while the compiler works can run it again.
        KillTimer(Handle(), kRegistrationTimer);
        RegisterDriverClasses(adapterList.familyCode);
        return;
    }
    RefreshDisplay();
}

// Owned by the main window, as a dialog of a page is: it opens over it, and the window waits for it.
void CGeneralPage::ShowDHCPInfo() {
    CDHCPInfo dialog(GetAncestor(Handle(), GA_ROOT));
    dialog.serverText = adapterInfo.dhcpServer;
    dialog.leaseObtainedText = adapterInfo.leaseObtained;
    dialog.leaseExpiresText = adapterInfo.leaseExpires;
    dialog.DoModal();
}

void CGeneralPage::OpenNetworkConnections() {
    char directory[kSystemDirectoryCharacters];
    const UINT length = GetSystemDirectoryA(directory, kSystemDirectoryCharacters);
    if (length == 0 || length >= kSystemDirectoryCharacters) {
        ShowMessage("Cannot locate the Windows System folder.");
        return;
    }
    const std::string program = NetworkConnectionsProgram(directory);
    std::string command = NetworkConnectionsCommand(directory, IsNtFamily(GetVersion()));
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                        nullptr, nullptr, &startup, &process))
        return;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}
