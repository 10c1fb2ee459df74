#pragma once
// The control's rules that need no system: property ranges, member names, which event an attempt
// fires and what ResponseTime then holds (see ping_interface.h).
#include <cstddef>
#include <string>

#include "echo/echo_outcome.h"

namespace ping_control {

constexpr long kMinTimeoutSeconds = 1;
constexpr long kMaxTimeoutSeconds = 60;
constexpr long kDefaultTimeoutSeconds = 5;
constexpr long kMinAttempts = 1;
constexpr long kMaxAttempts = 10;
constexpr long kDefaultAttempts = 1;
constexpr size_t kMaxHostLength = 255;

bool IsValidTimeout(long seconds);
bool IsValidAttempts(long attempts);
bool IsValidHostLength(size_t characters);

// The dispatch id of a member name, in any letter case; -1 (DISPID_UNKNOWN) for another name.
long DispatchIdOfName(const std::string& name);

enum class AttemptEvent { Replied, Notice, TimedOut };

// What attempt `attempt` (from 1) of `attempts` fires when it ends with `outcome`. An unresolved host
// ends the request at once: another attempt would not find it either.
AttemptEvent EventAfterAttempt(EchoOutcome outcome, long attempt, long attempts);

// ResponseTime after a request: the round trip of a reply, else the timeout in milliseconds.
long ResponseTimeAfter(EchoOutcome outcome, unsigned long roundTripMs, long timeoutSeconds);

}  // namespace ping_control
