#pragma once
// The ping control's automation contract, shared by the control and the programs that host it.
//
// Class {7CB4FB26-9736-11D1-B60A-0000F875C53C} in ping.ocx, ThreadingModel "Both". Dispatch
// interface (no type library; names through GetIDsOfNames):
//   1 ResponseTime  long, read   Round-trip time of the last request in ms (1 ms resolution, 0 for
//                                replies under 1 ms). After a request without reply (timeout,
//                                unreachable, unresolvable host) it holds the timeout in ms, the time
//                                the request was given. 0 before the first request.
//   2 Timeout       long         Seconds to wait for each reply, 1 to 60; default 5.
//   5 Attempts      long         Echo requests one PingOnce may send until one is answered, 1 to 10;
//                                default 1.
//   6 RemoteHost    text         Host name or dotted IPv4 address, at most 255 characters.
//   7 PingOnce()    short        Resolves RemoteHost and sends up to Attempts echo requests, stopping
//                                at the first reply. Returns 1 when answered, else 0, only after the
//                                reply or the last timeout, and fires its events before it returns.
// An out-of-range value is refused with CTL_E_INVALIDPROPERTYVALUE and leaves the property as it was.
//
// Outgoing dispatch interface (connection point of kEventsIid):
//   1 PingTimedOut(short status, text description)  The request got no reply: every attempt timed
//                                out or failed, or the host could not be resolved (once, no attempt).
//                                `status` is the system's IP status code (11010 for a timeout, 11018
//                                for an unresolvable host), `description` a short sentence.
//   2 PingTimeoutNotice()        One attempt got no reply and another follows (Attempts above 1).
//   3 PingReplied(long ms)       The request was answered after `ms` milliseconds.
// So a PingOnce ends with exactly one PingReplied or one PingTimedOut, after zero or more notices.
//
// Threads: the control is free-threaded (it aggregates the free-threaded marshaler) and may be
// called from any thread that has entered an apartment. Event sinks are kept in the Global
// Interface Table: an event fired while PingOnce runs on a worker thread reaches each sink in the
// sink's own apartment, for a single-threaded one as a call that runs on its thread. That thread
// must therefore keep pumping messages while it waits for such a worker (CoWaitForMultipleHandles
// or MsgWaitForMultipleObjects), since the worker may be inside an event call to it.
// The client site and the control's window are used on the thread that sited the control only.
//
// Saved state (IPersistStreamInit), 20 bytes, five 32-bit little-endian values:
//   flags (none defined, ignored), version (major << 16 | minor, 1.0 = 65536), extent width and
//   height in HIMETRIC, and the length of a property block that follows (version 1.0 defines
//   none: it is skipped on load and written as 0). Properties are not persisted.
#include <cstdint>

namespace ping_control {

constexpr char kClassIdText[] = "{7CB4FB26-9736-11D1-B60A-0000F875C53C}";
constexpr char kInterfaceIdText[] = "{17797109-DC2B-40E1-B671-1EF5B24FBE34}";
constexpr char kEventsIidText[] = "{C02BE8C6-563B-4C5C-B521-73870395B9A8}";

namespace dispid {
constexpr long kResponseTime = 1;
constexpr long kTimeout = 2;
constexpr long kAttempts = 5;
constexpr long kRemoteHost = 6;
constexpr long kPingOnce = 7;
}  // namespace dispid

namespace event {
constexpr long kPingTimedOut = 1;
constexpr long kPingTimeoutNotice = 2;
constexpr long kPingReplied = 3;
}  // namespace event

}  // namespace ping_control
