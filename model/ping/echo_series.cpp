#include "model/ping/echo_series.h"

#include "echo/echo_request.h"
#include "framework/system/text_conversion.h"

namespace {

// The system's echo function reports whole milliseconds.
constexpr std::uint32_t kResolutionUs = 1000;
constexpr std::uint32_t kUsPerMs = 1000;
// FILETIME counts 100 ns steps since 1601.
constexpr std::int64_t kFileTimeAt1970 = 116444736000000000;
constexpr std::int64_t kFileTimeStepsPerMs = 10000;

EchoRequest Request(unsigned sequence, const EchoResult& result) {
    EchoRequest request;
    request.sequence = sequence;
    switch (result.outcome) {
    case EchoOutcome::Replied:
        request.status = EchoStatus::Reply;
        request.roundTripUs = static_cast<std::uint32_t>(result.roundTripMs) * kUsPerMs;
        break;
    case EchoOutcome::TimedOut:
        request.status = EchoStatus::Timeout;
        break;
    default:
        request.status = EchoStatus::Error;
        request.error = EchoOutcomeDescription(result.outcome);
        break;
    }
    return request;
}

// False once a stop is asked for.
bool WaitBeforeNext(HANDLE stopEvent, DWORD milliseconds) {
    if (!stopEvent) {
        Sleep(milliseconds);
        return true;
    }
    return WaitForSingleObject(stopEvent, milliseconds) == WAIT_TIMEOUT;
}

}  // namespace

std::int64_t UnixMillisecondsNow() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const std::int64_t steps = (static_cast<std::int64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return (steps - kFileTimeAt1970) / kFileTimeStepsPerMs;
}

bool ResolveEchoHost(const EchoSeries& series, PingRun& run) {
    run = PingRun{};
    run.host = series.host;
    run.timeoutMs = series.timeoutMs;
    run.resolutionUs = kResolutionUs;
    const EchoTarget target = ResolveEchoTarget(WideFromUtf8(series.host));
    if (!target.resolved) return false;
    run.address = DottedQuad(static_cast<std::uint32_t>(target.address));
    return true;
}

void SendEchoSeries(const EchoSeries& series, PingRun& run,
                    const std::function<void(const PingRun& run, const EchoRequest& request)>& requested) {
    // The address in figures: no name lookup again.
    const EchoTarget target = ResolveEchoTarget(WideFromUtf8(run.address));
    for (unsigned sequence = 1; series.count == 0 || sequence <= static_cast<unsigned>(series.count); ++sequence) {
        const ULONGLONG started = GetTickCount64();
        const std::int64_t sentAt = UnixMillisecondsNow();
        EchoRequest request = Request(sequence, SendEcho(target, static_cast<unsigned long>(series.timeoutMs)));
        request.unixMs = sentAt;
        run.requests.push_back(request);
        if (requested) requested(run, request);
        if (series.count != 0 && sequence == static_cast<unsigned>(series.count)) break;
        const ULONGLONG spent = GetTickCount64() - started;
        const auto interval = static_cast<ULONGLONG>(series.intervalMs);
        if (!WaitBeforeNext(series.stopEvent, spent < interval ? static_cast<DWORD>(interval - spent) : 0)) break;
    }
}
