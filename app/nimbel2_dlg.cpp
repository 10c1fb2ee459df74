#include "app/nimbel2_dlg.h"

#include "app/about_dlg.h"
#include "app/help_page.h"
#include "app/nimbel2_dlg_auto_proxy.h"
#include "app/taskbar_message.h"
#include "app/tray_menu.h"
#include "framework/window/application.h"
#include "framework/window/display_scale.h"
#include "framework/window/message_box.h"
#include "framework/window/message_map.h"
#include "framework/window/resource_string.h"
#include "resources/resource.h"

namespace {

constexpr UINT_PTR kSampleTimer = 1;
constexpr UINT kSamplePeriodMs = 5000;
constexpr UINT_PTR kRefreshTimer = 2;
constexpr UINT kRefreshPeriodMs = 2000;
constexpr int kStatisticsTab = 1;
constexpr int kNetCheckTab = 2;
constexpr int kSupportTab = 3;
constexpr UINT_PTR kNextPageTimer = 3;
constexpr int kRemainingPages = 3;
constexpr char kNoAdapterMessage[] =
    "No Quenlar network adapters were found in the system. Run QNSetup to install the NDIS driver.";

}  // namespace

CNimbel2Dlg::CNimbel2Dlg() : Dialog(IDD_MAIN) {}

// A proxy that outlives the window no longer refers to it. The pages' windows went with the dialog's;
// the objects go in this order, and the pictures after the window that showed them.
CNimbel2Dlg::~CNimbel2Dlg() {
    if (autoProxy) autoProxy->window = nullptr;
    generalPage.reset();
    statisticsPage.reset();
    supportPage.reset();
    netCheckPage.reset();
    for (HICON icon : {appIcon, smallIcon, trayPicture}) {
        if (icon) DestroyIcon(icon);
    }
    if (banner) DeleteObject(banner);
}

void CNimbel2Dlg::DoDataExchange(DataExchange& exchange) {
    exchange.Bind(IDC_PAGE_HOST, pageHost);
    exchange.Bind(IDC_ADAPTER_SELECTOR, adapterSelector);
}

bool CNimbel2Dlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const MessageMap<CNimbel2Dlg> map{
        route::SysCommand(&CNimbel2Dlg::OnSysCommand),
        // Only minimised painting is the window's own; otherwise the dialog manager paints.
        {WM_PAINT, [](CNimbel2Dlg& self, WPARAM, LPARAM, LRESULT& painted) {
             self.RequestRemainingPages();
             painted = 0;
             return self.PaintMinimised();
         }},
        route::Message(WM_QUERYDRAGICON, &CNimbel2Dlg::QueryDragIcon),
        route::ControlEvent(IDC_ADAPTER_SELECTOR, CBN_SELCHANGE, &CNimbel2Dlg::SelectAdapter),
        route::Message(TaskbarMessage(), &CNimbel2Dlg::TrayNotify),
        route::Command(IDC_HIDE, &CNimbel2Dlg::HideWindow),
        route::Command(IDOK, &CNimbel2Dlg::ExitProgram),
        route::Command(IDM_TRAY_OPEN, &CNimbel2Dlg::OpenWindow),
        route::Command(IDM_TRAY_EXIT, &CNimbel2Dlg::ExitProgram),
        route::Command(IDM_ABOUTBOX, &CNimbel2Dlg::ShowAbout),
        route::Timer(&CNimbel2Dlg::MainTimer),
        route::Command(IDC_HELP_BUTTON, &CNimbel2Dlg::ShowHelp),
        // F1 reaches a dialog as WM_HELP, not as the help command.
        route::Message(WM_HELP, &CNimbel2Dlg::OnHelpKey),
        route::Message(WM_DESTROY, &CNimbel2Dlg::OnDestroy),
        route::Posted(WM_REPORT_SAVED, &CNimbel2Dlg::ReportSaved),
        // The dialog manager's own handling follows: it scales the dialog's fonts and controls.
        {WM_DPICHANGED, [](CNimbel2Dlg& self, WPARAM dpi, LPARAM suggested, LRESULT&) {
             self.OnDpiChanged(LOWORD(dpi), *reinterpret_cast<const RECT*>(suggested));
             return false;
         }},
    };
    return map.Dispatch(*this, message, wParam, lParam, result);
}

bool CNimbel2Dlg::OnInitDialog() {
    Dialog::OnInitDialog();
    pageHost.SetGrowthHandler([this](SIZE growth) { MakeRoomForPages(growth); });
    AddSystemMenuAbout();
    ApplyScale(WindowDpi(Handle()));
    trayPicture = LoadIconAt(Application::ResourceInstance(), IDI_APP, IconSize::Small, SystemDpi());
    trayIcon.Add(Handle(), trayPicture, TaskbarMessage());

    generalPage = std::make_unique<CGeneralPage>();
    generalPage->Create(pageHost.Handle());
    pageHost.AddPage("General", *generalPage);
    // In the order of kStatisticsTab, kNetCheckTab and kSupportTab; their pages come after the first paint.
    for (const char* title : {"Statistics", "NetCheck", "Support"}) pageHost.AddTab(title);

    generalPage->SetInstanceNameHandler([this](const std::string& name) { SampleInstance(name); });

    const AdapterList& adapters = generalPage->Adapters();
    if (adapters.adapterCount == 0) {
        ShowMessage(kNoAdapterMessage);
        trayIcon.Delete();
        // The remaining steps still run; the dialog closes when the initialisation returns.
        EndDialog(0);
    }
    for (int i = 0; i < adapters.adapterCount; ++i) adapterSelector.InsertString(i, adapters.adapterLabels[i]);
    adapterSelector.SetCurSel(0);
    // A window that closes before it shows has no first paint to wait for: its pages are made now.
    if (adapters.adapterCount == 0) {
        remainingPagesRequested = true;
        MakeRemainingPages();
    }
    return true;
}

// Asked by the window's first paint, or as it hides, since a hidden window may never paint. One page
// a tick of a timer, which comes only when nothing else is queued: a click, or another program reading
// the window's texts, is answered first and between the pages.
void CNimbel2Dlg::RequestRemainingPages() {
    if (!remainingPagesRequested)
        remainingPagesRequested = SetTimer(Handle(), kNextPageTimer, USER_TIMER_MINIMUM, nullptr) != 0;
}

// Stopped while a page is made, so that no loop that runs meanwhile makes the next one inside it.
void CNimbel2Dlg::MakePageOnTimer() {
    KillTimer(Handle(), kNextPageTimer);
    if (MakeNextPage()) SetTimer(Handle(), kNextPageTimer, USER_TIMER_MINIMUM, nullptr);
}

void CNimbel2Dlg::MakeRemainingPages() {
    while (MakeNextPage()) {
    }
}

// The Statistics, NetCheck and Support pages in turn; the timers start after the last, and so after
// the statistics page's first sample. The whole first screen is painted before the first of them.
// True while a page is left to make.
bool CNimbel2Dlg::MakeNextPage() {
    if (remainingPagesMade >= kRemainingPages) return false;
    if (remainingPagesMade == 0) RedrawWindow(Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // The dialog manager gives each page the focus as it is made, hidden as the page is; the focus goes
    // back to the control that had it, or, in a window that had none, to its first control.
    HWND focus = GetFocus();
    switch (remainingPagesMade++) {
    case 0:
        // The selected adapter's family's page, not that of the adapter discovery recorded last.
        CreateStatisticsPage(generalPage->Adapters().families[generalPage->CurrentAdapter()]);
        break;
    case 1:
        netCheckPage = std::make_unique<CNetCheckPage>();
        netCheckPage->Create(pageHost.Handle());
        pageHost.SetPage(kNetCheckTab, *netCheckPage);
        break;
    default:
        CreateSupportPage();
        SetTimer(Handle(), kSampleTimer, kSamplePeriodMs, nullptr);
        SetTimer(Handle(), kRefreshTimer, kRefreshPeriodMs, nullptr);
        break;
    }
    SetFocus(focus ? focus : GetNextDlgTabItem(Handle(), nullptr, FALSE));
    return remainingPagesMade < kRemainingPages;
}

void CNimbel2Dlg::AddSystemMenuAbout() {
    HMENU systemMenu = GetSystemMenu(Handle(), FALSE);
    const std::string aboutText = LoadResourceString(IDS_ABOUTBOX);
    if (!systemMenu || aboutText.empty()) return;
    AppendMenuA(systemMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(systemMenu, MF_STRING, IDM_ABOUTBOX, aboutText.c_str());
    const std::string saveReportText = LoadResourceString(IDS_SAVE_REPORT);
    if (!saveReportText.empty()) AppendMenuA(systemMenu, MF_STRING, IDM_SAVE_REPORT, saveReportText.c_str());
}

void CNimbel2Dlg::CreateStatisticsPage(const std::string& family) {
    extendedStatistics = HasExtendedStatistics(family);
    std::unique_ptr<StatisticsPageBase> page;
    if (extendedStatistics)
        page = std::make_unique<CExtStatisticsPage>();
    else
        page = std::make_unique<CStatisticsPage>();
    page->Create(pageHost.Handle());
    // A page that goes takes its receiver with it: its calls still on their way change nothing.
    pageHost.SetPage(kStatisticsTab, *page);
    statisticsPage = std::move(page);
    statisticsPage->SetInstanceName(generalPage->InstanceName());
    statisticsPage->SampleStatistics();
}

void CNimbel2Dlg::CreateSupportPage() {
    supportPage = std::make_unique<CSupportPage>();
    supportPage->Create(pageHost.Handle());
    pageHost.SetPage(kSupportTab, *supportPage);
}

void CNimbel2Dlg::SampleInstance(const std::string& instanceName) {
    if (!statisticsPage) return;
    statisticsPage->SetInstanceName(instanceName);
    statisticsPage->SampleStatistics();
}

bool CNimbel2Dlg::OnSysCommand(UINT command, LPARAM) {
    // The low four bits of a system command are the system's own.
    switch (command & 0xFFF0) {
    case IDM_ABOUTBOX: ShowAbout(); return true;
    case IDM_SAVE_REPORT: reportSaver.Start(Handle()); return true;
    default: return false;
    }
}

bool CNimbel2Dlg::PaintMinimised() {
    if (!IsIconic(Handle())) return false;
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(Handle(), &paint);
    SendMessageA(Handle(), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT client;
    GetClientRect(Handle(), &client);
    const UINT dpi = WindowDpi(Handle());
    const int x = (client.right - client.left - SystemMetricAt(SM_CXICON, dpi) + 1) / 2;
    const int y = (client.bottom - client.top - SystemMetricAt(SM_CYICON, dpi) + 1) / 2;
    DrawIcon(dc, x, y, appIcon);
    EndPaint(Handle(), &paint);
    return true;
}

LRESULT CNimbel2Dlg::QueryDragIcon(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(appIcon);
}

// The shell passes the icon identifier first and the mouse message second; the identifier is not read.
LRESULT CNimbel2Dlg::TrayNotify(WPARAM, LPARAM mouseMessage) {
    switch (mouseMessage) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        ShowWindow(Handle(), SW_SHOW);
        SetForegroundWindow(Handle());
        break;
    case WM_RBUTTONUP:
        SetForegroundWindow(Handle());
        ShowTrayMenu(trayMenu, Handle());
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CNimbel2Dlg::OnHelpKey(WPARAM, LPARAM) {
    ShowHelp();
    return TRUE;
}

// Whichever way the window goes, no dead icon stays in the notification area, and no report worker
// outlives the window it posts to.
LRESULT CNimbel2Dlg::OnDestroy(WPARAM, LPARAM) {
    reportSaver.Abandon();
    trayIcon.Delete();
    return 0;
}

void CNimbel2Dlg::MainTimer(UINT_PTR timerId) {
    if (timerId == kNextPageTimer) {
        MakePageOnTimer();
        return;
    }
    if (!statisticsPage) return;
    if (timerId == kSampleTimer) {
        statisticsPage->SetInstanceName(generalPage->InstanceName());
        statisticsPage->SampleStatistics();
    }
    statisticsPage->RefreshDisplay();
}

// Both pages drop the previous adapter's texts and ask for the new one's at once; the statistics
// page samples as soon as the General page learns the new instance name. A statistics page not made
// yet comes for the adapter selected then.
void CNimbel2Dlg::SelectAdapter() {
    const int selection = adapterSelector.GetCurSel();
    if (!generalPage->SelectAdapter(selection) || !statisticsPage) return;
    const std::string& family = generalPage->Adapters().families[selection];
    if (HasExtendedStatistics(family) != extendedStatistics)
        CreateStatisticsPage(family);
    else
        statisticsPage->ChangeAdapter(generalPage->InstanceName());
}

void CNimbel2Dlg::HideWindow() {
    ShowWindow(Handle(), SW_HIDE);
    RequestRemainingPages();
}

void CNimbel2Dlg::OpenWindow() {
    ShowWindow(Handle(), SW_SHOW);
}

// Both ways out leave the screen before anything else; the icon goes after, from this thread.
void CNimbel2Dlg::HideAndDeleteTrayIcon() {
    ShowWindow(Handle(), SW_HIDE);
    trayIcon.Delete();
}

// A report being gathered stops while the window hides; the window waits for it as it goes.
void CNimbel2Dlg::OnCancel() {
    reportSaver.Stop();
    HideAndDeleteTrayIcon();
    Dialog::OnCancel();
}

void CNimbel2Dlg::ExitProgram() {
    reportSaver.Stop();
    KillTimer(Handle(), kSampleTimer);
    HideAndDeleteTrayIcon();
    if (statisticsPage) statisticsPage->CancelQueries();
    generalPage->CancelQueries();
    EndDialog(1);
}

void CNimbel2Dlg::ShowAbout() {
    CAboutDlg about(Handle());
    about.DoModal();
}

void CNimbel2Dlg::ReportSaved() {
    reportSaver.Finish();
}

void CNimbel2Dlg::ShowHelp() {
    OpenHelpPage(Handle());
}
