#pragma once
// One echo request to a host: name resolution and a single ICMP echo with its round-trip time.
// Shared by ping.ocx and the console tool. IPv4 only, as the ICMP echo functions used here are.
#include <string>

#include "echo/echo_outcome.h"

struct EchoResult {
    EchoOutcome outcome = EchoOutcome::Failed;
    // The reply's IP status or the error code; kBadDestination when the host did not resolve.
    unsigned long status = ip_status::kGeneralFailure;
    // As the system reports it: whole milliseconds (1 ms resolution), 0 for a reply under 1 ms.
    unsigned long roundTripMs = 0;
    // Measured here with the high-resolution counter around the request: microseconds. It holds the
    // system's own time spent on the request as well, so it is never below the true round trip.
    unsigned long roundTripUs = 0;
};

// A resolved IPv4 address in network byte order.
struct EchoTarget {
    bool resolved = false;
    unsigned long address = 0;
};

// A dotted address or a host name, through the system's resolver (which bounds its own wait).
EchoTarget ResolveEchoTarget(const std::wstring& host);

// Sends one echo request and returns when its reply has come or `timeoutMs` has passed.
EchoResult SendEcho(const EchoTarget& target, unsigned long timeoutMs);
