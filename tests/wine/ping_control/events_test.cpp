// The ping control's requests and events: a reply from the loopback address, an unresolvable host,
// and events fired on a worker thread of the multithreaded apartment reaching a sink on its own thread.
#include <ocidl.h>
#include <olectl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/wine/ping_control/dispatch_calls.h"
#include "tests/wine/ping_control/ping_control_fixture.h"
#include "tests/wine/ping_control/recording_sink.h"
#include "tests/wine/support/message_pump.h"

using Microsoft::WRL::ComPtr;

namespace {

constexpr DWORD kWorkerCeilingMs = 60000;

// Gives every test a control with a fresh recording sink connected to its events.
class PingControlEvents : public PingControlTest {
protected:
    void SetUp() override {
        PingControlTest::SetUp();
        sink = RecordingSink::Create();
        cookie = ConnectEvents(control.Get(), sink.Get());
        ASSERT_NE(cookie, 0u);
    }
    void TearDown() override {
        // A test that disconnects the sink itself sets the cookie to 0, so that it is not
        // disconnected twice.
        if (cookie) DisconnectEvents(control.Get(), cookie);
        PingControlTest::TearDown();
    }

    // Sets the host and sends one request, giving 1 for a reply and 0 for none. The start value of
    // -1 is neither, so a failed call cannot pass for an answer.
    short PingOnce(const wchar_t* host) {
        short answered = -1;
        EXPECT_EQ(PutText(control.Get(), dispid::kRemoteHost, host), S_OK);
        EXPECT_EQ(CallPingOnce(control.Get(), answered), S_OK);
        return answered;
    }
    long ResponseTime() {
        long value = -1;
        EXPECT_EQ(GetLong(control.Get(), dispid::kResponseTime, value), S_OK);
        return value;
    }

    ComPtr<RecordingSink> sink;
    DWORD cookie = 0;
};

TEST_F(PingControlEvents, TheLoopbackAddressRepliesWithItsRoundTripTime) {
    EXPECT_EQ(PingOnce(L"127.0.0.1"), 1);
    const auto events = sink->Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, dispid::kPingReplied);
    // An ASSERT, because `values[0]` is read below and must exist.
    ASSERT_EQ(events[0].types, std::vector<VARTYPE>{VT_I4});
    const long time = ResponseTime();
    EXPECT_GE(time, 0);
    // 5000 ms is the default timeout of 5 seconds, the figure an unanswered request would leave.
    EXPECT_LT(time, 5000);
    EXPECT_EQ(events[0].values[0], std::to_string(time)) << "the event carries ResponseTime";
    EXPECT_EQ(events[0].thread, GetCurrentThreadId());
}

TEST_F(PingControlEvents, AHostNameResolvesToo) {
    EXPECT_EQ(PingOnce(L"localhost"), 1);
    ASSERT_EQ(sink->Count(), 1u);
    EXPECT_EQ(sink->Events()[0].id, dispid::kPingReplied);
}

TEST_F(PingControlEvents, AnUnresolvableHostEndsInOneCountedTimeout) {
    // Differs from the default of 5, so the 2000 ms checked at the end must come from this
    // setting: 2 seconds times 1000.
    ASSERT_EQ(PutLong(control.Get(), dispid::kTimeout, 2), S_OK);
    // No further attempt is made for a host that cannot be found.
    ASSERT_EQ(PutLong(control.Get(), dispid::kAttempts, 3), S_OK);
    EXPECT_EQ(PingOnce(kUnresolvableHost), 0);
    const auto events = sink->Events();
    // One event although three attempts are allowed: the event stands for the whole PingOnce.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, dispid::kPingTimedOut);
    ASSERT_EQ(events[0].types, (std::vector<VARTYPE>{VT_I2, VT_BSTR}));
    EXPECT_EQ(events[0].values[0], "11018");
    EXPECT_EQ(events[0].values[1], "Host not found.");
    EXPECT_EQ(ResponseTime(), 2000) << "an unanswered request holds the timeout";
}

TEST_F(PingControlEvents, AnEmptyHostIsUnresolvable) {
    EXPECT_EQ(PingOnce(L""), 0);
    ASSERT_EQ(sink->Count(), 1u);
    EXPECT_EQ(sink->Events()[0].id, dispid::kPingTimedOut);
    // No timeout was set here, so the default of 5 seconds shows as 5000 ms.
    EXPECT_EQ(ResponseTime(), 5000);
}

TEST_F(PingControlEvents, AReplyAfterATimeoutReplacesTheResponseTime) {
    EXPECT_EQ(PingOnce(kUnresolvableHost), 0);
    EXPECT_EQ(ResponseTime(), 5000);
    EXPECT_EQ(PingOnce(L"127.0.0.1"), 1);
    // A value left over from the first request would still be 5000 and fail here.
    EXPECT_LT(ResponseTime(), 5000);
    EXPECT_EQ(sink->Count(), 2u);
}

TEST_F(PingControlEvents, NoEventReachesADisconnectedOrFrozenSink) {
    ComPtr<IOleControl> oleControl;
    ASSERT_EQ(control.As(&oleControl), S_OK);
    // Events fired while frozen are dropped, not kept for later: after the thaw a second request
    // brings the count to 1, not 2.
    ASSERT_EQ(oleControl->FreezeEvents(TRUE), S_OK);
    EXPECT_EQ(PingOnce(L"127.0.0.1"), 1);
    EXPECT_EQ(sink->Count(), 0u) << "frozen";
    ASSERT_EQ(oleControl->FreezeEvents(FALSE), S_OK);
    EXPECT_EQ(PingOnce(L"127.0.0.1"), 1);
    EXPECT_EQ(sink->Count(), 1u) << "thawed";

    ASSERT_EQ(DisconnectEvents(control.Get(), cookie), S_OK);
    // The first call used the cookie up, so the same one no longer names a connection.
    EXPECT_EQ(DisconnectEvents(control.Get(), cookie), CONNECT_E_NOCONNECTION);
    cookie = 0;
    EXPECT_EQ(PingOnce(L"127.0.0.1"), 1);
    EXPECT_EQ(sink->Count(), 1u) << "disconnected";
    // The one reference left is the fixture's own `sink`.
    EXPECT_EQ(sink->References(), 1) << "the control let go of the sink";
}

TEST_F(PingControlEvents, OnlyAnEventsSinkCanConnect) {
    // A stream is a valid COM object without the events interface, so connecting it must fail,
    // which shows as a cookie of 0.
    ComPtr<IStream> notASink;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &notASink), S_OK);
    EXPECT_EQ(ConnectEvents(control.Get(), notASink.Get()), 0u);
    ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(control.As(&container), S_OK);
    ComPtr<IConnectionPoint> point;
    EXPECT_EQ(container->FindConnectionPoint(IID_IPropertyNotifySink, &point), CONNECT_E_NOCONNECTION);
    ComPtr<IEnumConnectionPoints> points;
    ASSERT_EQ(container->EnumConnectionPoints(&points), S_OK);
    IConnectionPoint* found[2] = {};
    ULONG fetched = 0;
    // Asking for two and getting S_FALSE with one fetched proves that the control has exactly one
    // connection point.
    EXPECT_EQ(points->Next(2, found, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 1u);
    IID iid{};
    EXPECT_EQ(found[0]->GetConnectionInterface(&iid), S_OK);
    EXPECT_TRUE(IsEqualIID(iid, kPingEventsIid));
    // Next hands out a counted raw pointer, which no ComPtr releases here.
    found[0]->Release();
}

// The page's worker enters the multithreaded apartment and calls the control created on the page's
// thread; the events must run on the page's thread, before PingOnce returns to the worker.
TEST_F(PingControlEvents, EventsOfAWorkerInTheMultithreadedApartmentRunOnTheSinksThread) {
    ASSERT_EQ(PutText(control.Get(), dispid::kRemoteHost, L"127.0.0.1"), S_OK);
    ComPtr<IStream> handOver;
    // Marshalled on the control's own thread, because an interface pointer may not simply be
    // carried into another apartment.
    ASSERT_EQ(CoMarshalInterThreadInterfaceInStream(IID_IDispatch, control.Get(), &handOver), S_OK);
    std::atomic<bool> done{false};
    std::atomic<HRESULT> callResult{E_FAIL};
    std::atomic<bool> sameObject{false};
    std::atomic<size_t> eventsWhenReturned{0};
    std::atomic<short> answered{-1};
    IDispatch* original = control.Get();
    std::thread worker([&] {
        if (SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {
            ComPtr<IDispatch> mine;
            // The call releases the stream itself, so Detach gives up ownership first; otherwise
            // the ComPtr would release it a second time.
            if (SUCCEEDED(CoGetInterfaceAndReleaseStream(handOver.Detach(), IID_PPV_ARGS(&mine)))) {
                sameObject = mine.Get() == original;
                short result = -1;
                callResult = CallPingOnce(mine.Get(), result);
                answered = result;
                // Read straight after the call returns, so an event delivered later would leave
                // this at 0.
                eventsWhenReturned = sink->Count();
            }
            // `mine` has gone out of scope by now; its pointer must be released while the
            // apartment still exists.
            CoUninitialize();
        }
        // Set outside the checks, so the pump below also ends when COM setup or unmarshalling
        // fails.
        done = true;
    });
    // This thread must pump while it waits: the event reaches the sink through its message queue,
    // and the worker's PingOnce does not return until the sink has run. A bare join here would
    // block both threads.
    const bool finished = PumpUntil([&] { return done.load(); }, kWorkerCeilingMs);
    // Joined before the ASSERT, because leaving the test with a joinable std::thread would
    // terminate the program.
    worker.join();
    ASSERT_TRUE(finished);
    EXPECT_TRUE(sameObject) << "the free-threaded marshaler hands over the object itself";
    EXPECT_EQ(callResult.load(), S_OK);
    EXPECT_EQ(answered.load(), 1);
    EXPECT_EQ(eventsWhenReturned.load(), 1u) << "fired before PingOnce returned";
    const auto events = sink->Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, dispid::kPingReplied);
    EXPECT_EQ(events[0].thread, GetCurrentThreadId()) << "run on the sink's own thread";
}

}  // namespace
