#pragma once
// How one echo request ended, read from the status the system's ICMP functions report. No Windows
// header: the IP status codes are the documented numbers of the ICMP API.
#include <cstdint>

enum class EchoOutcome { Replied, TimedOut, Unreachable, Unresolved, Failed };

namespace ip_status {
constexpr unsigned long kSuccess = 0;
constexpr unsigned long kDestNetUnreachable = 11002;
constexpr unsigned long kDestHostUnreachable = 11003;
constexpr unsigned long kDestProtocolUnreachable = 11004;
constexpr unsigned long kDestPortUnreachable = 11005;
constexpr unsigned long kRequestTimedOut = 11010;
constexpr unsigned long kBadRoute = 11012;
constexpr unsigned long kTtlExpiredTransit = 11013;
constexpr unsigned long kTtlExpiredReassembly = 11014;
constexpr unsigned long kBadDestination = 11018;
constexpr unsigned long kGeneralFailure = 11050;
}  // namespace ip_status

// `status` is a reply's status, or the error code when no reply came back.
EchoOutcome ClassifyEchoStatus(unsigned long status);

// One sentence for the user, such as "Request timed out.".
const char* EchoOutcomeDescription(EchoOutcome outcome);

// The status as a 16-bit event argument: codes that do not fit become kGeneralFailure.
int16_t StatusAsShort(unsigned long status);
