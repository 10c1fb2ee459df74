#pragma once
// What the NetCheck page and its ping worker share: the page's ping texts, the host, the control
// through which the requests go, and where the worker reports its end.
#include <windows.h>

#include <atomic>
#include <string>

#include "pages/netcheck/ping_control.h"
#include "framework/system/shared_text.h"

constexpr UINT WM_PING_DONE = WM_USER + 102;

struct PingJob {
    explicit PingJob(PingControl& pingControl) : control(pingControl) {}

    std::atomic<bool> continuous{false};
    std::string host;  // written by the page only while no worker runs
    SharedText status;
    SharedText received;
    SharedText sent;
    SharedText timeouts;
    SharedText average;
    SharedText minimum;
    SharedText maximum;
    HWND window = nullptr;
    HANDLE stopEvent = nullptr;
    PingControl& control;
};

// One ping run on the worker's thread: four requests, or until the stop event while `continuous`.
// Its last act is posting WM_PING_DONE to the job's window.
void PingWorker(PingJob& job);
