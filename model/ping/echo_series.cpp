#include "model/ping/echo_series.h"

#include <atomic>

#include "echo/echo_request.h"
#include "framework/system/event.h"
#include "framework/system/text_conversion.h"
#include "model/ping/ping_pace.h"

namespace {

// Round trips are timed with the high-resolution counter, to the microsecond.
constexpr std::uint32_t kResolutionUs = 1;
// Wine's ICMP driver can hang for good, and every later request with it, when a process ends just
// as a request it abandoned gets its reply: a reply already on its way gets this long to arrive.
constexpr DWORD kAbandonGraceMs = 250;
// FILETIME counts 100 ns steps since 1601.
constexpr std::int64_t kFileTimeAt1970 = 116444736000000000;
constexpr std::int64_t kFileTimeStepsPerMs = 10000;

EchoRequest Request(unsigned sequence, const EchoResult& result) {
    EchoRequest request;
    request.sequence = sequence;
    switch (result.outcome) {
    case EchoOutcome::Replied:
        request.status = EchoStatus::Reply;
        request.roundTripUs = static_cast<std::uint32_t>(result.roundTripUs);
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

// One request on a thread of its own, so that a stop need not wait for the reply or the timeout: the
// thread owns what it uses, and whichever side lets go last frees it.
class DetachedEcho {
public:
    // False when stopped first; the request then ends on its own, unseen.
    static bool Send(const EchoTarget& target, unsigned long timeoutMs, HANDLE stopEvent, EchoResult& result) {
        auto* echo = new DetachedEcho(target, timeoutMs);
        if (!echo->done.Handle()) {
            delete echo;
            result = SendEcho(target, timeoutMs);
            return true;
        }
        HANDLE thread = CreateThread(nullptr, 0, &DetachedEcho::Run, echo, 0, nullptr);
        if (!thread) {
            echo->Release();
            echo->Release();
            result = SendEcho(target, timeoutMs);
            return true;
        }
        CloseHandle(thread);
        const HANDLE waits[] = {echo->done.Handle(), stopEvent};
        const bool answered = WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0;
        if (answered) result = echo->result;
        if (!answered) WaitForSingleObject(echo->done.Handle(), kAbandonGraceMs);
        echo->Release();
        return answered;
    }

private:
    DetachedEcho(const EchoTarget& echoTarget, unsigned long timeout) : target(echoTarget), timeoutMs(timeout) {}
    void Release() {
        if (--owners == 0) delete this;
    }
    static DWORD WINAPI Run(void* self) {
        auto* echo = static_cast<DetachedEcho*>(self);
        echo->result = SendEcho(echo->target, echo->timeoutMs);
        echo->done.Set();
        echo->Release();
        return 0;
    }

    const EchoTarget target;
    const unsigned long timeoutMs;
    Event done{EventReset::Manual};
    EchoResult result;
    std::atomic<int> owners{2};
};

// False when a stop came first; none is sent once a stop has come.
bool SendUnlessStopped(const EchoTarget& target, unsigned long timeoutMs, HANDLE stopEvent, EchoResult& result) {
    if (!stopEvent) {
        result = SendEcho(target, timeoutMs);
        return true;
    }
    if (IsSignalled(stopEvent)) return false;
    return DetachedEcho::Send(target, timeoutMs, stopEvent, result);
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
        EchoResult result;
        if (!SendUnlessStopped(target, static_cast<unsigned long>(series.timeoutMs), series.stopEvent, result)) break;
        EchoRequest request = Request(sequence, result);
        request.unixMs = sentAt;
        run.requests.push_back(request);
        if (requested) requested(run, request);
        if (series.count != 0 && sequence == static_cast<unsigned>(series.count)) break;
        const auto pause = PauseToKeepPaceMs(static_cast<std::uint64_t>(series.intervalMs), GetTickCount64() - started);
        if (!WaitBeforeNext(series.stopEvent, static_cast<DWORD>(pause))) break;
    }
}
