#pragma once
#include <string>

#include "controls/value_fit.h"
#include "framework/window/animation_control.h"
#include "framework/window/dialog.h"
#include "framework/system/event.h"
#include "framework/window/progress_bar.h"
#include "framework/window/up_down_control.h"
#include "framework/system/worker_thread.h"
#include "pages/netcheck/ping_job.h"
#include "pages/netcheck/pingctrl1.h"
#include "pages/netcheck/throughput_job.h"

// The NetCheck tab: a ping test through the hosted ping control and a throughput test to a network
// path, each run by a worker thread of its own.
class CNetCheckPage : public Dialog {
public:
    explicit CNetCheckPage(HWND parentWindow = nullptr);
    // Stops a running worker and waits for it: the jobs it uses are members.
    ~CNetCheckPage() override;

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnControlEvent(UINT controlId, DISPID event, DISPPARAMS& parameters) override;
    void DoDataExchange(DataExchange& exchange) override;
    bool OnInitDialog() override;

public:
    virtual void StartPing();
    virtual void StartThroughput();
    virtual void CountPingTimeout(short status, const char* description);
    virtual void ShowPingTimeout();
    virtual void CountPingReply(long responseTime);

private:
    void StopPing();
    void PingFinished();
    void StopThroughput();
    void ShowThroughputProgress();
    void ThroughputFinished();
    void BrowseNetworkDrive();
    void OnTimer(UINT_PTR) {}
    LRESULT OnDestroy(WPARAM, LPARAM);
    void StopWorkers();
    void ShowRestFrame();

    Control pingButton;
    Control stopButton;
    std::string hostText;
    std::string statusText;
    Event pingStop;
    Event throughputStop;
    WorkerThread pingRunning;
    // The job reaches the wrapper through the worker's view of it.
    CPingctrl1 pingControl;
    PingJob pingJob;
    WorkerThread throughputRunning;
    ThroughputJob throughputJob;
    std::string avgSendText;
    std::string avgReceiveText;
    AnimationControl animation;
    ProgressBar progressBar;
    std::string fileSizeText;
    UpDownControl upDown;
    int receivedCount = 0;
    int timeoutCount = 0;
    ValueFit values;
};
