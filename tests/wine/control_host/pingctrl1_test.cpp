// CPingctrl1 as the ping worker uses it: made by class id or bound from the template, driven from a
// worker thread in the multithreaded apartment while the page's thread pumps, its events handled by
// the page's table on the page's thread before PingOnce returns.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "tests/wine/control_host/host_dialog.h"
#include "tests/wine/control_host/host_templates.h"
#include "tests/wine/support/message_pump.h"
#include "tests/wine/support/ping_library.h"

namespace {

// An upper bound for one worker run, so that a stuck call fails the test instead of hanging it.
constexpr DWORD kWorkerCeilingMs = 60000;
constexpr long kTimeoutProperty = 2;
constexpr long kAttemptsProperty = 5;

class PingWrapper : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        ASSERT_EQ(library.Register(), S_OK);
    }
    void TearDown() override {
        // The hosted control must be released before OLE is shut down on this thread.
        host.reset();
        OleUninitialize();
    }

    PingLibrary library;
    std::unique_ptr<HostDialog> host;
};

// What the page's worker does, on its own thread in the multithreaded apartment.
struct WorkerRun {
    // The page's thread polls this while the worker runs, hence the atomics. The worker sets it
    // last, so the other fields are final once it reads true.
    std::atomic<bool> done{false};
    std::atomic<bool> calls{false};
    std::atomic<long> responseTime{-1};
    std::atomic<size_t> handledWhenReturned{0};
};

void RunWorker(CPingctrl1& control, const char* host, HostDialog& page, WorkerRun& run) {
    if (SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {
        // The calls are chained: the first that fails stops the rest, and calls stays false. The
        // timeout of 5 is in seconds, while the response time is in milliseconds, which is why the
        // test expects 5000.
        run.calls = control.SetRemoteHost(host) && control.SetLongProperty(kTimeoutProperty, 5) &&
                    control.SetLongProperty(kAttemptsProperty, 1) && control.PingOnce();
        // Taken straight after PingOnce, on the worker, so an event handled only later would be
        // missing from the count.
        run.handledWhenReturned = page.handledCount.load();
        run.responseTime = control.ResponseTime();
        CoUninitialize();
    }
    // Set outside the condition, so the page stops pumping even when COM could not be initialised.
    run.done = true;
}

TEST_F(PingWrapper, AWorkersRequestsReachTheControlAndItsEventsThePagesThread) {
    host = std::make_unique<HostDialog>(IDD_HOST_EXTENDED);
    ASSERT_TRUE(host->Create(nullptr));
    ASSERT_TRUE(host->ping.IsAttached());
    for (const char* target : {"127.0.0.1", "no-such-host.nimbel.invalid"}) {
        WorkerRun run;
        // 0 in the first round and 1 in the second; the single request of each round must add
        // exactly one event, and the checks below use it to choose the expected outcome.
        const size_t before = host->handledCount.load();
        std::thread worker(RunWorker, std::ref(host->ping), target, std::ref(*host), std::ref(run));
        // The control lives in this thread's apartment, so the worker's calls arrive through this
        // thread's message queue. Joining without pumping would leave both threads waiting for
        // each other.
        const bool finished = PumpUntil([&] { return run.done.load(); }, kWorkerCeilingMs);
        // Joined before any assertion can leave the loop body, because destroying a joinable
        // thread ends the program and the worker still refers to run.
        worker.join();
        ASSERT_TRUE(finished) << target;
        EXPECT_TRUE(run.calls) << target;
        EXPECT_EQ(run.handledWhenReturned.load(), before + 1) << target << ": handled before PingOnce returned";
        const auto handled = host->Handled();
        ASSERT_EQ(handled.size(), before + 1) << target;
        EXPECT_EQ(handled.back().thread, GetCurrentThreadId()) << target << ": on the page's thread";
        EXPECT_EQ(handled.back().name, before == 0 ? "replied" : "timed out");
        if (before == 0) EXPECT_EQ(handled.back().number, run.responseTime.load());
        else EXPECT_EQ(run.responseTime.load(), 5000) << "a timeout's response time is the timeout";
    }
}

TEST_F(PingWrapper, CreatesTheControlByItsClassIdWithoutSavedState) {
    host = std::make_unique<HostDialog>(IDD_HOST_PLAIN);
    ASSERT_TRUE(host->Create(nullptr));
    CPingctrl1 control;
    // These are pixels in the dialog's client area, not dialog units, so the placed window must
    // show the same 5 and 31 unscaled.
    const RECT area{5, 6, 30, 31};
    ASSERT_TRUE(control.Create("Ping", WS_VISIBLE | WS_TABSTOP, area, host->Handle(), 1065));
    EXPECT_TRUE(control.IsAttached());
    EXPECT_TRUE(host->ControlCreated(1065));
    HWND window = GetDlgItem(host->Handle(), 1065);
    ASSERT_EQ(window, control.Handle());
    char text[16] = {};
    GetWindowTextA(window, text, sizeof text);
    EXPECT_STREQ(text, "Ping");
    RECT placed{};
    GetWindowRect(window, &placed);
    MapWindowPoints(nullptr, host->Handle(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 5);
    EXPECT_EQ(placed.bottom, 31);
    EXPECT_TRUE(control.SetRemoteHost("127.0.0.1"));
    EXPECT_TRUE(control.PingOnce());
    EXPECT_EQ(host->handledCount.load(), 0u) << "the map names control 200, not 1065";
}

// The wrapper has no control behind it: the setters and PingOnce report false, and ResponseTime,
// which has no failure result, gives 0.
TEST_F(PingWrapper, EveryCallFailsWhileNothingIsAttached) {
    CPingctrl1 control;
    EXPECT_FALSE(control.IsAttached());
    EXPECT_FALSE(control.SetRemoteHost("127.0.0.1"));
    EXPECT_FALSE(control.SetLongProperty(kTimeoutProperty, 5));
    EXPECT_FALSE(control.PingOnce());
    EXPECT_EQ(control.ResponseTime(), 0);
}

TEST_F(PingWrapper, ARefusedValueIsAFailedCall) {
    host = std::make_unique<HostDialog>(IDD_HOST_EXTENDED);
    ASSERT_TRUE(host->Create(nullptr));
    EXPECT_FALSE(host->ping.SetLongProperty(kTimeoutProperty, 0));
    EXPECT_FALSE(host->ping.SetLongProperty(3, 1)) << "no such property";
    // The same property takes a valid value after the refusals, so a failed call does not leave
    // the wrapper unusable.
    EXPECT_TRUE(host->ping.SetLongProperty(kTimeoutProperty, 5));
}

}  // namespace
