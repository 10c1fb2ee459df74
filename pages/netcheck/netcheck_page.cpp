/*
 * Runs a ping test and a throughput test side by side, each on its own worker thread, and shows
 * their figures in the dialog. A start method reads the controls, fills that test's job, clears
 * its stop event and only then starts the worker on the job. Posted messages and the ping
 * control's events lead to handlers that bring the page's strings up to date, and
 * UpdateData(false) carries them to the controls. Stopping is a request through the event; the
 * join follows when the worker's done message arrives, or in StopWorkers when the window or the
 * page goes.
 */
#include "pages/netcheck/netcheck_page.h"

#include <winnetwk.h>

#include "framework/window/application.h"
#include "framework/activex/event_sink_map.h"
#include "framework/system/system_library.h"
#include "framework/window/message_box.h"
#include "framework/window/message_map.h"
#include "pages/netcheck/netcheck_texts.h"
#include "model/throughput/throughput_rules.h"
#include "ping_control/ping_interface.h"
#include "resources/resource.h"

namespace {

constexpr int kHostMaxLength = 25;
constexpr UINT kRestFrame = 5;
// As a 16-bit frame number this is -1, which an animation control takes as the clip's last frame.
constexpr UINT kLastFrame = 0xFFFF;
// Keep equal to the "3" the constructor gives fileSizeText, so that the spin control and the edit
// start at the same size.
constexpr short kDefaultFileSize = 3;

// Towards the controls a worker's text goes whole, as it is at that moment. A static shows only what
// the page wrote into it, so it is not read back: that could only put an older figure over a newer one.
void ShowWorkerText(DataExchange& exchange, int controlId, const SharedText& text) {
    if (exchange.Saving()) return;
    std::string shown = text.Get();
    exchange.Text(controlId, shown);
}

}  // namespace

CNetCheckPage::CNetCheckPage(HWND parentWindow)
    : Dialog(IDD_NETCHECK, parentWindow),
      statusText(kReadyStatus),
      pingJob(pingControl),
      avgSendText("0"),
      avgReceiveText("0"),
      fileSizeText("3") {
    // The jobs borrow these handles; the events are declared before the jobs and so outlive them.
    pingJob.stopEvent = pingStop.Handle();
    throughputJob.stopEvent = throughputStop.Handle();
}

CNetCheckPage::~CNetCheckPage() {
    // Needed although OnDestroy does the same: a page may go without its window having been
    // destroyed first. The join must come in this body, because pingRunning is declared before
    // pingJob and would be destroyed after the job its worker uses.
    StopWorkers();
}

bool CNetCheckPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Built once, at the first message, and shared by all pages of this class; it holds member
    // pointers, so the page itself is passed to each dispatch.
    static const MessageMap<CNetCheckPage> map{
        route::Posted(WM_PING_DONE, &CNetCheckPage::PingFinished),
        route::Posted(WM_THROUGHPUT_DONE, &CNetCheckPage::ThroughputFinished),
        route::Posted(WM_THROUGHPUT_UPDATE, &CNetCheckPage::ShowThroughputProgress),
        route::Command(IDC_PING, &CNetCheckPage::StartPing),
        route::Command(IDC_STOP_PING, &CNetCheckPage::StopPing),
        route::Command(IDC_START_THROUGHPUT, &CNetCheckPage::StartThroughput),
        route::Command(IDC_STOP_THROUGHPUT, &CNetCheckPage::StopThroughput),
        route::Command(IDC_BROWSE, &CNetCheckPage::BrowseNetworkDrive),
        route::Timer(&CNetCheckPage::OnTimer),
        route::Message(WM_DESTROY, &CNetCheckPage::OnDestroy),
    };
    return map.Dispatch(*this, message, wParam, lParam, result);
}

bool CNetCheckPage::OnControlEvent(UINT controlId, DISPID event, DISPPARAMS& parameters) {
    static const EventSinkMap<CNetCheckPage> map{
        sink::Event(IDC_PING_CONTROL, ping_control::event::kPingTimedOut, &CNetCheckPage::CountPingTimeout),
        sink::Event(IDC_PING_CONTROL, ping_control::event::kPingTimeoutNotice, &CNetCheckPage::ShowPingTimeout),
        sink::Event(IDC_PING_CONTROL, ping_control::event::kPingReplied, &CNetCheckPage::CountPingReply),
    };
    return map.Dispatch(*this, controlId, event, parameters);
}

void CNetCheckPage::DoDataExchange(DataExchange& exchange) {
    exchange.Bind(IDC_PING, pingButton);
    exchange.Bind(IDC_STOP_PING, stopButton);
    ShowWorkerText(exchange, IDC_RECEIVED, pingJob.received);
    ShowWorkerText(exchange, IDC_SENT, pingJob.sent);
    ShowWorkerText(exchange, IDC_TIMEOUTS, pingJob.timeouts);
    ShowWorkerText(exchange, IDC_AVERAGE, pingJob.average);
    ShowWorkerText(exchange, IDC_MINIMUM, pingJob.minimum);
    ShowWorkerText(exchange, IDC_MAXIMUM, pingJob.maximum);
    // Goes through a local so that the job's flag is written only when the controls are read; the
    // many exchanges that merely show figures during a ping leave it alone.
    bool continuous = pingJob.continuous;
    exchange.CheckBox(IDC_CONTINUOUS, continuous);
    if (exchange.Saving()) pingJob.continuous = continuous;
    exchange.Text(IDC_HOST, hostText, kHostMaxLength);
    exchange.Text(IDC_STATUS, statusText);
    exchange.Text(IDC_AVG_SEND, avgSendText);
    exchange.Text(IDC_AVG_RECEIVE, avgReceiveText);
    exchange.Bind(IDC_ANIMATION, animation);
    exchange.Bind(IDC_PROGRESS, progressBar);
    exchange.Text(IDC_FILE_SIZE, fileSizeText);
    exchange.Bind(IDC_FILE_SIZE_SPIN, upDown);
    exchange.Bind(IDC_PING_CONTROL, pingControl);
}

bool CNetCheckPage::OnInitDialog() {
    values.Attach(Handle(), {IDC_SENT, IDC_RECEIVED, IDC_TIMEOUTS, IDC_MINIMUM, IDC_MAXIMUM, IDC_AVERAGE,
                             IDC_AVG_SEND, IDC_AVG_RECEIVE, IDC_STATUS});
    // The base call runs the first exchange, which binds the animation and the spin control used
    // below.
    Dialog::OnInitDialog();
    animation.Open(Application::ResourceInstance(), IDR_PING_ANIMATION);
    ShowRestFrame();
    upDown.SetBuddy(GetDlgItem(Handle(), IDC_FILE_SIZE));
    // Range before position: an up-down control fits a position to the range it has at that
    // moment.
    upDown.SetRange(kSmallestSizeMB, kLargestSizeMB);
    upDown.SetPos(kDefaultFileSize);
    // The first exchange is over by now, so these zeros reach the screen with the
    // UpdateData(false) at the end.
    for (SharedText* text : {&pingJob.minimum, &pingJob.maximum, &pingJob.average, &pingJob.received,
                             &pingJob.sent, &pingJob.timeouts})
        text->Set("0");
    // Said once here, and again at each Ping, instead of a box at every start.
    if (!ControlCreated(IDC_PING_CONTROL)) statusText = kPingUnavailableStatus;
    UpdateData(false);
    return true;
}

void CNetCheckPage::ShowRestFrame() {
    animation.ShowFrame(kRestFrame);
}

void CNetCheckPage::StartPing() {
    // Going on would reset the counts and the job under a worker that is using them.
    if (pingRunning.Running()) return;
    if (!ControlCreated(IDC_PING_CONTROL)) {
        statusText = kPingUnavailableStatus;
        UpdateData(false);
        return;
    }
    // A host too long for its edit has been refused with the framework's message; nothing starts.
    if (!UpdateData(true)) return;
    UpdateData(false);
    ShowWindow(animation.Handle(), SW_SHOW);
    // The -1 repeats the clip without end; the empty-host return below, StopPing and PingFinished
    // each call ShowRestFrame to halt it.
    animation.Play(0, kLastFrame, -1);
    UpdateData(false);
    pingJob.average.Set("0");
    pingJob.minimum.Set("0");
    pingJob.maximum.Set("0");
    pingJob.sent.Set("1");
    pingJob.received.Set("0");
    pingJob.timeouts.Set("0");
    pingJob.window = Handle();
    // The event handlers count in these and pass the totals on as text. Without the reset, a run
    // after one with 7 replies would show its first reply as 8.
    receivedCount = 0;
    timeoutCount = 0;
    pingJob.host = hostText;
    if (hostText.empty()) {
        ShowRestFrame();
        ShowMessage(kEnterHostMessage);
        return;
    }
    // StopPing sets the event even when no ping runs, and a signal left from then would still be
    // there for the new worker.
    pingStop.Reset();
    pingRunning.Start([this] { PingWorker(pingJob); });
}

void CNetCheckPage::StopPing() {
    ShowRestFrame();
    // Does not wait: a join here would hold up the window's messages until the request in progress
    // ended.
    pingStop.Set();
    statusText = kReadyStatus;
    UpdateData(false);
}

// The last request's figures came after its events: without this exchange they would not show.
void CNetCheckPage::PingFinished() {
    ShowRestFrame();
    pingRunning.Join();
    UpdateData(false);
}

// The status line may still show the previous request's time: the worker formats it after PingOnce.
void CNetCheckPage::CountPingReply(long) {
    statusText = pingJob.status.Get();
    ++receivedCount;
    pingJob.received.Set(std::to_string(receivedCount));
    UpdateData(false);
}

void CNetCheckPage::CountPingTimeout(short, const char*) {
    statusText = kTimeoutStatus;
    ++timeoutCount;
    pingJob.timeouts.Set(std::to_string(timeoutCount));
    UpdateData(false);
}

// Shows the current total without adding to it, so a request that raises both timeout events
// counts once.
void CNetCheckPage::ShowPingTimeout() {
    statusText = kTimeoutStatus;
    pingJob.timeouts.Set(std::to_string(timeoutCount));
    UpdateData(false);
}

void CNetCheckPage::StartThroughput() {
    if (throughputRunning.Running()) return;
    if (!UpdateData(true)) return;
    statusText.clear();
    avgSendText.clear();
    avgReceiveText.clear();
    UpdateData(false);
    // The job's figures are cleared as well as the page's, since ShowThroughputProgress copies
    // them back and would otherwise bring the last run's results on screen again.
    throughputJob.status.Set("");
    throughputJob.avgSendMbps = 0.0f;
    throughputJob.avgReceiveMbps = 0.0f;
    throughputJob.sizeText.Set(fileSizeText);
    throughputJob.target = hostText;
    throughputJob.window = Handle();
    if (hostText.empty()) {
        ShowMessage(kEnterTargetMessage);
        return;
    }
    throughputStop.Reset();
    throughputRunning.Start([this] { ThroughputWorker(throughputJob); });
}

void CNetCheckPage::StopThroughput() {
    progressBar.SetPos(0);
    UpdateData(false);
    throughputStop.Set();
}

void CNetCheckPage::ShowThroughputProgress() {
    // The message carries no figures; they are read from the job now, so updates that queued up
    // show the latest state, not a replay.
    statusText = throughputJob.status.Get();
    avgSendText = RateText(throughputJob.avgSendMbps);
    avgReceiveText = RateText(throughputJob.avgReceiveMbps);
    fileSizeText = throughputJob.sizeText.Get();
    progressBar.SetPos(ProgressPercent(throughputJob.bytesDone, throughputJob.totalBytes));
    UpdateData(false);
}

void CNetCheckPage::ThroughputFinished() {
    // No exchange here: the last progress update's figures stay on screen.
    throughputRunning.Join();
}

// The dialog's library is loaded when the user first asks for it.
void CNetCheckPage::BrowseNetworkDrive() {
    // Looked up once and kept, a null result included; the button then does nothing.
    static const auto showConnectionDialog =
        SystemLibraryFunction<decltype(&WNetConnectionDialog)>("mpr.dll", "WNetConnectionDialog");
    if (showConnectionDialog) showConnectionDialog(Handle(), RESOURCETYPE_DISK);
}

// The hosted control goes with the window, so a worker that calls it must have ended first.
LRESULT CNetCheckPage::OnDestroy(WPARAM, LPARAM) {
    StopWorkers();
    return 0;
}

// A ping worker ends after the request in progress, a throughput worker after the copy in progress.
void CNetCheckPage::StopWorkers() {
    // Set before the event, so that a worker that sees the stop finds this too. Nothing on the
    // page sets it back, which suits a page that is ending.
    throughputJob.abandoned = true;
    throughputStop.Set();
    pingStop.Set();
    // Both events are set before either join, so the workers wind down together: with 3 and 5
    // seconds left, the wait is about 5, not 8.
    pingRunning.Join();
    throughputRunning.Join();
}
