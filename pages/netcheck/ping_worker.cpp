#include <objbase.h>

#include "framework/system/event.h"
#include "model/ping/ping_pace.h"
#include "model/ping/ping_statistics.h"
#include "pages/netcheck/ping_job.h"
#include "ping_control/ping_interface.h"

namespace {

constexpr long kTimeoutSeconds = 5;
constexpr long kAttemptsPerRequest = 1;
constexpr std::int64_t kRequestsPerRun = 4;

}  // namespace

void PingWorker(PingJob& job) {
    // The control is free-threaded: this thread calls it directly from the process's
    // multithreaded apartment, and its events reach the page on the page's own thread.
    const HRESULT apartment = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // The control's own results are not examined: a request that fails shows as its timeout.
    job.control.SetRemoteHost(job.host);
    job.control.SetLongProperty(ping_control::dispid::kTimeout, kTimeoutSeconds);
    job.control.SetLongProperty(ping_control::dispid::kAttempts, kAttemptsPerRequest);
    if (!IsSignalled(job.stopEvent)) {
        PingStatistics statistics;
        for (;;) {
            job.sent.Set(std::to_string(statistics.Requests() + 1));
            const ULONGLONG started = GetTickCount64();
            job.control.PingOnce();
            const long counted = statistics.Add(job.control.ResponseTime());
            job.maximum.Set(std::to_string(statistics.Largest()));
            job.minimum.Set(std::to_string(statistics.Smallest()));
            job.status.Set(ResponseTimeText(counted));
            job.average.Set(std::to_string(statistics.Average()));
            const bool continuous = job.continuous;
            if (!continuous && statistics.Requests() == kRequestsPerRun) break;
            // Waiting on the stop signal, not sleeping: Stop and Exit end the pause at once.
            const std::uint64_t pause = PagePingPauseMs(continuous, statistics.Requests(), GetTickCount64() - started);
            if (WaitForSingleObject(job.stopEvent, static_cast<DWORD>(pause)) != WAIT_TIMEOUT) break;
        }
    }
    if (SUCCEEDED(apartment)) CoUninitialize();
    PostMessageA(job.window, WM_PING_DONE, 0, 0);
}
