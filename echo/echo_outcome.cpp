/*
 * Maps the status of an ICMP echo to an outcome, a sentence for the user and a 16-bit event
 * argument. ClassifyEchoStatus never returns Unresolved; SendEcho sets that itself before any
 * request is made.
 */
#include "echo/echo_outcome.h"

#include <limits>

EchoOutcome ClassifyEchoStatus(unsigned long status) {
    switch (status) {
    case ip_status::kSuccess:
        return EchoOutcome::Replied;
    case ip_status::kRequestTimedOut:
        return EchoOutcome::TimedOut;
    case ip_status::kDestNetUnreachable: case ip_status::kDestHostUnreachable:
    case ip_status::kDestProtocolUnreachable: case ip_status::kDestPortUnreachable:
    case ip_status::kBadRoute: case ip_status::kTtlExpiredTransit: case ip_status::kTtlExpiredReassembly:
        return EchoOutcome::Unreachable;
    // Takes kGeneralFailure, kBadDestination and ordinary system error codes alike.
    default:
        return EchoOutcome::Failed;
    }
}

const char* EchoOutcomeDescription(EchoOutcome outcome) {
    switch (outcome) {
    case EchoOutcome::Replied: return "Reply received.";
    case EchoOutcome::TimedOut: return "Request timed out.";
    case EchoOutcome::Unreachable: return "Destination unreachable.";
    case EchoOutcome::Unresolved: return "Host not found.";
    case EchoOutcome::Failed: break;
    }
    return "Request failed.";
}

int16_t StatusAsShort(unsigned long status) {
    // Compared before the cast, since 40000 would turn negative as an int16_t. 11010 passes
    // unchanged; 40000 becomes 11050.
    if (status > static_cast<unsigned long>(std::numeric_limits<int16_t>::max()))
        return static_cast<int16_t>(ip_status::kGeneralFailure);
    return static_cast<int16_t>(status);
}
