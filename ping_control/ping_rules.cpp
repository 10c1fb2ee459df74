/*
 * Checks property values against their ranges, maps member names to dispatch ids and derives a
 * request's event and ResponseTime from its outcome. The functions keep no state between calls and
 * report a bad value or unknown name through the result, so acting on it is the caller's part.
 */
#include "ping_control/ping_rules.h"

#include <cctype>
#include <climits>

#include "ping_control/ping_interface.h"

namespace ping_control {
namespace {

struct Member {
    const char* name;
    long id;
};

constexpr Member kMembers[] = {
    {"ResponseTime", dispid::kResponseTime}, {"Timeout", dispid::kTimeout},
    {"Attempts", dispid::kAttempts},         {"RemoteHost", dispid::kRemoteHost},
    {"PingOnce", dispid::kPingOnce},
};

bool EqualIgnoringCase(const std::string& text, const char* name) {
    size_t i = 0;
    for (; i < text.size() && name[i]; ++i) {
        // std::tolower is undefined for negative values other than EOF, so a char above 127 must
        // become unsigned first.
        const auto a = static_cast<unsigned char>(text[i]);
        const auto b = static_cast<unsigned char>(name[i]);
        if (std::tolower(a) != std::tolower(b)) return false;
    }
    // Both texts must end together: "Time" stops at 4, where "Timeout" still has a letter, and
    // does not match.
    return i == text.size() && !name[i];
}

}  // namespace

bool IsValidTimeout(long seconds) {
    return seconds >= kMinTimeoutSeconds && seconds <= kMaxTimeoutSeconds;
}

bool IsValidAttempts(long attempts) {
    return attempts >= kMinAttempts && attempts <= kMaxAttempts;
}

bool IsValidHostLength(size_t characters) {
    return characters <= kMaxHostLength;
}

long DispatchIdOfName(const std::string& name) {
    for (const Member& member : kMembers) {
        if (EqualIgnoringCase(name, member.name)) return member.id;
    }
    return -1;
}

AttemptEvent EventAfterAttempt(EchoOutcome outcome, long attempt, long attempts) {
    if (outcome == EchoOutcome::Replied) return AttemptEvent::Replied;
    // With 3 attempts, silence after 1 and 2 gives Notice and after 3 TimedOut.
    if (outcome == EchoOutcome::Unresolved || attempt >= attempts) return AttemptEvent::TimedOut;
    return AttemptEvent::Notice;
}

long ResponseTimeAfter(EchoOutcome outcome, unsigned long roundTripMs, long timeoutSeconds) {
    if (outcome != EchoOutcome::Replied) return timeoutSeconds * 1000;
    // A Windows long has 32 bits, so a larger count would turn negative; it is capped instead.
    return roundTripMs > static_cast<unsigned long>(LONG_MAX) ? LONG_MAX : static_cast<long>(roundTripMs);
}

}  // namespace ping_control
