#include <objbase.h>

#include "framework/system/event.h"
#include "pages/netcheck/ping_job.h"
#include "model/ping/ping_statistics.h"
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
            job.control.PingOnce();
            const long counted = statistics.Add(job.control.ResponseTime());
            job.maximum.Set(std::to_string(statistics.Largest()));
            job.minimum.Set(std::to_string(statistics.Smallest()));
            job.status.Set(ResponseTimeText(counted));
            job.average.Set(std::to_string(statistics.Average()));
            if (!job.continuous && statistics.Requests() == kRequestsPerRun) break;
            if (IsSignalled(job.stopEvent)) break;
        }
    }
    if (SUCCEEDED(apartment)) CoUninitialize();
    PostMessageA(job.window, WM_PING_DONE, 0, 0);
}
