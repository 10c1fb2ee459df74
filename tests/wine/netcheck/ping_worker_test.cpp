// The ping worker against a control that stands in for the real one: its figures after every
// request, when a run ends, and how it calls the control.
#include "pages/netcheck/ping_job.h"

#include <objbase.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "framework/system/event.h"
#include "framework/system/worker_thread.h"
#include "tests/wine/netcheck/posted_messages.h"
#include "tests/wine/support/wait.h"

namespace {

constexpr DWORD kRunTimeoutMs = 30000;

// Answers with the given response times in turn; `onRequest` runs inside each PingOnce.
class FakePingControl : public PingControl {
public:
    // Each override takes the lock because the worker thread calls in while the test's thread owns
    // the object. True stands for a control that accepted the value.
    bool SetRemoteHost(const std::string& text) override {
        std::lock_guard<std::mutex> guard(lock);
        host = text;
        return true;
    }
    bool SetLongProperty(long dispatchId, long value) override {
        std::lock_guard<std::mutex> guard(lock);
        properties[dispatchId] = value;
        return true;
    }
    // Notes the job's texts as they stand before this request's answer is known, then lets the
    // test act in the middle of the request. The lock is held while `onRequest` runs and is not
    // recursive, so the callback must not call back into this control.
    bool PingOnce() override {
        std::lock_guard<std::mutex> guard(lock);
        ++requests;
        APTTYPE type;
        APTTYPEQUALIFIER qualifier;
        // Overwritten by each request, so the test sees the apartment of the last one. A thread
        // that never entered an apartment does not give S_OK and counts as not multithreaded.
        multithreaded = CoGetApartmentType(&type, &qualifier) == S_OK && type == APTTYPE_MTA;
        averagesBefore.push_back(job->average.Get());
        sentDuring.push_back(job->sent.Get());
        if (onRequest) onRequest(requests);
        return true;
    }
    // Cycles through `times` by request number: with {10, 20, 30, 41} request 4 takes index 3 and
    // gets 41, and with {7} every request gets 7. `times` must not be empty, since its size is the
    // divisor, and PingOnce must have run first.
    long ResponseTime() override {
        std::lock_guard<std::mutex> guard(lock);
        return times[static_cast<size_t>(requests - 1) % times.size()];
    }

    // Must be set before the first PingOnce, which reads the job's texts through it; the fixture's
    // SetUp does so.
    PingJob* job = nullptr;
    std::vector<long> times;
    std::function<void(int request)> onRequest;
    std::mutex lock;
    std::string host;
    std::map<long, long> properties;
    int requests = 0;
    bool multithreaded = false;
    std::vector<std::string> averagesBefore;
    std::vector<std::string> sentDuring;
};

struct Figures {
    const char* sent;
    const char* minimum;
    const char* maximum;
    const char* average;
    const char* status;
};

// One run: the answers fed in, what the user does on the way, and the number of requests and the
// texts expected at the end.
struct RunCase {
    const char* name;
    std::vector<long> times;
    bool continuous;
    // What the user does during request n: 'S' presses Stop, 'C' ticks Continuous off.
    std::map<int, char> actions;
    int requests;
    Figures figures;
};

void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

// Averages are whole numbers with the fraction cut off: 10 + 20 + 30 + 41 = 101, and 101 / 4 gives
// 25. A zero answer enters as 1, so 0, 0, 3, 0 sum to 6 and give 1. With timeouts, 10004 / 4 gives
// 2501.
const RunCase kRuns[] = {
    {"FourAnswered", {10, 20, 30, 41}, false, {}, 4, {"4", "10", "41", "25", "Current response time: 41 ms"}},
    {"ZeroCountsAsOne", {0, 0, 3, 0}, false, {}, 4, {"4", "1", "3", "1", "Current response time: 1 ms"}},
    {"TimeoutsFoldIn", {5000, 2, 5000, 2}, false, {}, 4, {"4", "2", "5000", "2501", "Current response time: 2 ms"}},
    {"ContinuousUntilStop", {7}, true, {{6, 'S'}}, 6, {"6", "7", "7", "7", "Current response time: 7 ms"}},
    {"ContinuousOffBeforeTheFourthEndsAtFour", {7}, true, {{2, 'C'}}, 4, {"4", "7", "7", "7", "Current response time: 7 ms"}},
    // The count test is for exactly four, so a run past it goes on until Stop.
    {"ContinuousOffAfterTheFourthGoesOnUntilStop", {7}, true, {{5, 'C'}, {8, 'S'}}, 8, {"8", "7", "7", "7", "Current response time: 7 ms"}},
    {"StopDuringTheFirst", {9}, false, {{1, 'S'}}, 1, {"1", "9", "9", "9", "Current response time: 9 ms"}},
};

class PingWorkerTest : public testing::TestWithParam<RunCase> {
protected:
    void SetUp() override {
        job.window = done.Window();
        job.stopEvent = stop.Handle();
        job.host = "127.0.0.1";
        control.job = &job;
        // These zeros are what the tests read until a request changes them, such as the first
        // entry of `averagesBefore`.
        for (SharedText* text : {&job.sent, &job.minimum, &job.maximum, &job.average}) text->Set("0");
    }
    // Runs the worker to its end. The done message is counted only while this thread pumps, which
    // WaitFor does; the join then lets the test read the control's fields without its lock.
    void Run() {
        WorkerThread worker;
        ASSERT_TRUE(worker.Start([this] { PingWorker(job); }));
        EXPECT_TRUE(done.WaitFor(WM_PING_DONE, 1, kRunTimeoutMs));
        worker.Join();
        EXPECT_EQ(done.Count(WM_PING_DONE), 1);
    }

    PostedMessages done;
    Event stop;
    FakePingControl control;
    // Declared last because it is built on `control`, and so destroyed first, before the control,
    // event and window it refers to.
    PingJob job{control};
};

TEST_P(PingWorkerTest, FiguresAndEnd) {
    const RunCase& c = GetParam();
    control.times = c.times;
    job.continuous = c.continuous;
    // Runs on the worker's thread, inside PingOnce. Capturing by reference is sound because Run
    // joins the worker before this test's locals go.
    control.onRequest = [&](int request) {
        const auto action = c.actions.find(request);
        if (action == c.actions.end()) return;
        // The stop comes while a request is under way, and that request still counts: a stop
        // during request 1 leaves Sent at 1 with all its figures filled in.
        if (action->second == 'S') SetEvent(job.stopEvent);
        if (action->second == 'C') job.continuous = false;
    };
    Run();
    EXPECT_EQ(control.requests, c.requests);
    EXPECT_EQ(job.sent.Get(), c.figures.sent);
    EXPECT_EQ(job.minimum.Get(), c.figures.minimum);
    EXPECT_EQ(job.maximum.Get(), c.figures.maximum);
    EXPECT_EQ(job.average.Get(), c.figures.average);
    EXPECT_EQ(job.status.Get(), c.figures.status);
    // The worker raises Sent before it calls PingOnce, so request n already sees n and not n - 1.
    for (int request = 1; request <= control.requests; ++request)
        EXPECT_EQ(control.sentDuring[static_cast<size_t>(request - 1)], std::to_string(request))
            << "Sent while request " << request << " runs";
}

INSTANTIATE_TEST_SUITE_P(Runs, PingWorkerTest, testing::ValuesIn(kRuns),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// Each entry is the mean left by the requests before it: request 3 sees (10 + 20) / 2 = 15 and
// request 4 sees 60 / 3 = 20. The mean of all four appears only after the last answer, hence the
// separate check.
TEST_F(PingWorkerTest, TheMeanAfterEachOfFourRequests) {
    control.times = {10, 20, 30, 41};
    Run();
    EXPECT_EQ(control.averagesBefore, (std::vector<std::string>{"0", "10", "15", "20"}));
    EXPECT_EQ(job.average.Get(), "25");
}

TEST_F(PingWorkerTest, SetsTheControlUpAndCallsItFromTheMultithreadedApartment) {
    control.times = {1};
    Run();
    EXPECT_EQ(control.host, "127.0.0.1");
    // Keys are dispatch ids: 2 is given 5 and 5 is given 1. Comparing whole maps also fails if the
    // worker sets any further property.
    EXPECT_EQ(control.properties, (std::map<long, long>{{2, 5}, {5, 1}}));
    EXPECT_TRUE(control.multithreaded);
}

TEST_F(PingWorkerTest, AStopRaisedBeforeTheFirstRequestSendsNone) {
    control.times = {1};
    SetEvent(job.stopEvent);
    Run();
    EXPECT_EQ(control.requests, 0);
    EXPECT_EQ(control.host, "127.0.0.1") << "the control is set up first";
    EXPECT_EQ(job.sent.Get(), "0");
    EXPECT_FALSE(IsSignalled(job.stopEvent)) << "the worker's poll took the signal";
}

// A continuous run waits a second from the start of each request; Stop during that wait ends the run
// there, without a further request.
TEST_F(PingWorkerTest, AContinuousRunPausesAndStopEndsThePause) {
    control.times = {1};
    job.continuous = true;
    // Started by hand because Run waits for the end, which a continuous run does not reach until
    // the stop is raised below.
    WorkerThread worker;
    ASSERT_TRUE(worker.Start([this] { PingWorker(job); }));
    // The status is the worker's last word on a request: it is in the pause now.
    EXPECT_TRUE(WaitUntil([&] { return !job.status.Get().empty(); }, kRunTimeoutMs));
    SetEvent(job.stopEvent);
    EXPECT_TRUE(done.WaitFor(WM_PING_DONE, 1, kRunTimeoutMs));
    worker.Join();
    EXPECT_EQ(control.requests, 1);
    EXPECT_EQ(job.sent.Get(), "1");
}

}  // namespace
