// A page's receiver against the simulator: the handlers it was made with get every query's
// results, and nothing reaches them once it has let go.
#include "wmi/query_receiver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/window/posted_refresh.h"
#include "tests/wine/support/message_pump.h"
#include "tests/wine/support/simulator_fixture.h"
#include "wmi/instrumentation.h"

namespace {

constexpr char kFixture[] = "tests/wine/adapters/fixtures/two_families.json";
constexpr char kQuery[] = "select * from Win32_NetworkAdapter";
constexpr DWORD kWaitMs = 10000;

// Counts matches that do not overlap, since the search resumes behind each one: "aa" occurs twice
// in "aaaa".
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// Holds one connection and one receiver whose handlers add to the two counters. A test calls
// Connect(), starts queries, and uses Answered() to run the answers before it reads the counters.
class QueryReceiverTest : public testing::Test {
protected:
    void SetUp() override { CoInitialize(nullptr); }
    void TearDown() override {
        // The receiver and the services pointer let go of their COM objects while COM is still
        // initialized on this thread.
        receiver.reset();
        services.Reset();
        CoUninitialize();
    }

    void Connect(unsigned delayMs = 0) {
        // The session comes first, as it sets the variables that lead the simulator to the fixture
        // and the log.
        simulator = delayMs ? std::make_unique<SimulatorSession>(kFixture, delayMs)
                            : std::make_unique<SimulatorSession>(kFixture);
        ASSERT_EQ(ConnectToNamespace("\\\\.\\root\\CIMV2", services), ConnectStatus::Connected);
        // Taken after connecting and before any query, so the connection's own objects belong to
        // the baseline and only what queries add is waited for.
        idle = SimulatorLiveObjects();
        receiver = std::make_unique<QueryReceiver>([this](long count, IWbemClassObject**) { objects += count; },
                                                   [this] { ++completions; });
    }
    // Pumps this thread's messages, so handlers can run inside this call.
    bool Answered() { return WaitForSimulatorAnswers(idle, kWaitMs); }

    std::unique_ptr<SimulatorSession> simulator;
    Services services;
    LONG idle = 0;
    std::unique_ptr<QueryReceiver> receiver;
    long objects = 0;
    int completions = 0;
};

TEST_F(QueryReceiverTest, EveryQueryReachesTheHandlersItWasMadeWith) {
    Connect();
    EXPECT_FALSE(*receiver) << "made by the first query";
    ASSERT_EQ(receiver->StartAsyncQuery(services.Get(), kQuery), S_OK);
    CQuerySink* first = receiver->Get();
    // No messages are pumped between the two starts, so the second query joins the first in
    // flight.
    ASSERT_EQ(receiver->StartAsyncQuery(services.Get(), kQuery), S_OK);
    EXPECT_EQ(receiver->Get(), first) << "one receiver for both";
    ASSERT_TRUE(Answered());
    // Objects add up over both queries, 2 x 3 = 6, while the completion handler runs once for the
    // pair.
    EXPECT_EQ(objects, 6) << "three adapters, twice";
    EXPECT_EQ(completions, 1) << "both calls were in flight together";
}

TEST_F(QueryReceiverTest, WithoutServicesNothingStarts) {
    Connect();
    // The refusal comes before a sink is made, which the next line confirms.
    EXPECT_EQ(receiver->StartAsyncQuery(nullptr, kQuery), WBEM_E_FAILED);
    EXPECT_FALSE(*receiver);
}

TEST_F(QueryReceiverTest, AfterDroppingNoAnswerReachesTheHandlers) {
    // The delay keeps the answer from arriving before the receiver lets go.
    Connect(200);
    ASSERT_EQ(receiver->StartAsyncQuery(services.Get(), kQuery), S_OK);
    receiver->Drop();
    EXPECT_FALSE(*receiver);
    // Waits until the late answers have come and gone; without this the zero counts would prove
    // nothing.
    ASSERT_TRUE(Answered());
    EXPECT_EQ(objects, 0);
    EXPECT_EQ(completions, 0);
    // Drop only cuts the handlers off and leaves the call running at the service.
    EXPECT_EQ(Count(simulator->Log(), "CancelAsyncCall"), 0u);
}

TEST_F(QueryReceiverTest, AReceiverThatGoesLeavesLateAnswersNothingToRun) {
    Connect(200);
    ASSERT_EQ(receiver->StartAsyncQuery(services.Get(), kQuery), S_OK);
    // Destroys the receiver itself, not just its sink. The counters belong to the test and can
    // still be read afterwards.
    receiver.reset();
    ASSERT_TRUE(Answered());
    EXPECT_EQ(objects, 0);
    EXPECT_EQ(completions, 0);
}

struct CancelCase {
    const char* name;
    bool inFlight;
    // A member pointer lets one test body run both Cancel and Abandon.
    void (QueryReceiver::*end)(IWbemServices*);
    const char* logged;  // null: no cancellation asked
};

void PrintTo(const CancelCase& c, std::ostream* out) { *out << c.name; }

class QueryReceiverCancelTest : public QueryReceiverTest, public testing::WithParamInterface<CancelCase> {};

// Cancel always asks the service; Abandon only while a call is in flight.
TEST_P(QueryReceiverCancelTest, AsksTheServiceAndLetsGo) {
    Connect(200);
    ASSERT_EQ(receiver->StartAsyncQuery(services.Get(), kQuery), S_OK);
    // For the answered cases the query finishes first, so the end comes with nothing in flight.
    if (!GetParam().inFlight) {
        ASSERT_TRUE(Answered());
    }
    // Remembered rather than assumed to be 0, because the answered cases have had their completion
    // by now.
    const int completionsBefore = completions;
    (receiver.get()->*GetParam().end)(services.Get());
    EXPECT_FALSE(*receiver);
    // Read right after the end, so it shows what the call itself asked for.
    const std::string log = simulator->Log();
    if (GetParam().logged)
        EXPECT_EQ(Count(log, std::string("CancelAsyncCall \\\\.\\root\\CIMV2 -> ") + GetParam().logged), 1u) << log;
    else
        EXPECT_EQ(Count(log, "CancelAsyncCall"), 0u) << log;
    // Gives a late answer the chance to arrive, so an unchanged count means that it was cut off.
    ASSERT_TRUE(Answered());
    EXPECT_EQ(completions, completionsBefore) << "nothing after the end";
}

// After the answer the two differ: Cancel still asks and gets a failure code logged, while Abandon
// asks nothing.
INSTANTIATE_TEST_SUITE_P(
    Ends, QueryReceiverCancelTest,
    testing::Values(CancelCase{"CancelInFlight", true, &QueryReceiver::Cancel, "0x00000000"},
                    CancelCase{"CancelAnswered", false, &QueryReceiver::Cancel, "0x80041002"},
                    CancelCase{"AbandonInFlight", true, &QueryReceiver::Abandon, "0x00000000"},
                    CancelCase{"AbandonAnswered", false, &QueryReceiver::Abandon, nullptr}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// A window that refreshes on a posted request, counting its refreshes.
class RefreshingWindow {
public:
    RefreshingWindow() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &RefreshingWindow::Proc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "NimbelRefreshingWindow";
        RegisterClassA(&windowClass);
        // A message-only window: it is never shown but still receives posted messages, which is
        // all a refresh needs.
        window = CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 windowClass.hInstance, nullptr);
        // Stored only after creation, so messages sent while the window is being made find no
        // object and get default handling.
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~RefreshingWindow() { DestroyWindow(window); }

    // The caller owns the reference taken here and must release it. The completion handler
    // captures this window, which therefore has to outlive the sink's use.
    CQuerySink* NewSink() {
        auto* sink = new CQuerySink([](long, IWbemClassObject**) {}, [this] { refresh.Request(window); });
        sink->AddRef();
        return sink;
    }
    int refreshes = 0;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<RefreshingWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        // Take() decides whether a request is still pending, so the message alone does not count
        // as a refresh.
        if (self && message == PostedRefresh::kMessage && self->refresh.Take()) ++self->refreshes;
        return DefWindowProcA(window, message, wParam, lParam);
    }

    HWND window = nullptr;
    PostedRefresh refresh;
};

// Calls the sinks directly in place of a service. Two sinks share one window, and two completions
// before any pumping must lead to a single refresh.
TEST(CompletionRefresh, CompletionsInOneBurstRefreshOnce) {
    RefreshingWindow page;
    CQuerySink* adapter = page.NewSink();
    CQuerySink* associators = page.NewSink();
    adapter->SetStatus(WBEM_STATUS_COMPLETE, S_OK, nullptr, nullptr);
    associators->SetStatus(WBEM_STATUS_COMPLETE, S_OK, nullptr, nullptr);
    EXPECT_EQ(page.refreshes, 0) << "not inside the service's call";
    // The condition holds from the start, so this only runs what is already queued.
    PumpUntil([] { return true; }, 0);
    EXPECT_EQ(page.refreshes, 1);

    // The first refresh used up the pending request, so this completion has to raise a new one.
    adapter->SetStatus(WBEM_STATUS_COMPLETE, S_OK, nullptr, nullptr);
    PumpUntil([] { return true; }, 0);
    EXPECT_EQ(page.refreshes, 2) << "a later completion refreshes again";
    adapter->Release();
    associators->Release();
}

}  // namespace
