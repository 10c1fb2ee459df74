#pragma once
// A series of echo requests to one host through the echo engine that ping.ocx uses: one after
// another, each timed and classified, for nimbelctl's ping and the report's gateway ping.
#include <windows.h>

#include <functional>
#include <string>

#include "model/report/report_model.h"

struct EchoSeries {
    // UTF-8: a host name or an IPv4 address.
    std::string host;
    // 0 sends until `stopEvent` is signalled.
    int count = 4;
    int timeoutMs = 1000;
    // From the start of one request to the start of the next, unless a request took longer.
    int intervalMs = 1000;
    // Ends the series at once, during a request too (which then counts for nothing); may be null.
    HANDLE stopEvent = nullptr;
};

// Starts the run: its host, address and settings. False when the host does not resolve.
bool ResolveEchoHost(const EchoSeries& series, PingRun& run);
// Sends the requests to the resolved address; `requested` runs after each with the run so far.
void SendEchoSeries(const EchoSeries& series, PingRun& run,
                    const std::function<void(const PingRun& run, const EchoRequest& request)>& requested = {});

// Now, in milliseconds since 1970 (UTC).
std::int64_t UnixMillisecondsNow();
