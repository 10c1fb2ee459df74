/*
 * Exercises asynchronous WMI queries against the simulator: when objects and the final status
 * reach the sink, on which thread, and how cancelling, refusing and configured faults change that.
 * A test loads a JSON fixture through StartWith, issues ExecAsync, runs the message loop with a
 * pump helper or a dialog, and reads what the RecordingSink stored. Two counts serve as evidence:
 * the sink's references show whether a call still holds it, and LiveObjects shows whether a call
 * is still pending. StartWith has to come first, because it sets the services pointer and the sink
 * that the other helpers use.
 */
#include <thread>

#include "tests/case_name.h"
#include "tests/wine/simulator/recording_sink.h"
#include "tests/wine/simulator/sim_harness.h"

namespace {

// Three counters of one adapter and one of another; `async` and `faults` are filled in per test.
std::string Fixture(const char* extra) {
    // The literal closes the object array, the namespace and the namespaces map but leaves the
    // root object open. `extra` must therefore be empty or begin with a comma and add top-level
    // members: `, "async": {"batch": 2}` lands beside "namespaces" before the last brace closes
    // the document.
    return std::string(R"({"namespaces": {"root\\wmi": {"objects": [
    {"class": "MSNdis_ReceivesOk", "path": "MSNdis_ReceivesOk.InstanceName=\"A\"",
     "props": [["InstanceName", "BSTR", "A"], ["NdisReceivesOk", "I4", 1]]},
    {"class": "MSNdis_ReceivesOk", "path": "MSNdis_ReceivesOk.InstanceName=\"B\"",
     "props": [["InstanceName", "BSTR", "B"], ["NdisReceivesOk", "I4", 2]]},
    {"class": "MSNdis_ReceivesOk", "path": "MSNdis_ReceivesOk.InstanceName=\"C\"",
     "props": [["InstanceName", "BSTR", "C"], ["NdisReceivesOk", "I4", 3]]},
    {"class": "MSNdis_LinkSpeed", "path": "MSNdis_LinkSpeed.InstanceName=\"A\"",
     "props": [["InstanceName", "BSTR", "A"], ["NdisLinkSpeed", "I4", 1000000]]}
  ]}})") + extra +
           "}";
}

// Same order as in the fixture; tests compare the whole vector, so objects delivered out of order
// fail as well as missing ones.
const std::vector<std::string> kAllReceives = {"MSNdis_ReceivesOk.InstanceName=\"A\"",
                                               "MSNdis_ReceivesOk.InstanceName=\"B\"",
                                               "MSNdis_ReceivesOk.InstanceName=\"C\""};
constexpr wchar_t kReceives[] = L"select * from MSNdis_ReceivesOk";

// Keeps one reference of its own on the sink from StartWith to TearDown. A count of 1 therefore
// means that no call holds the sink, and each pending call on it adds one.
class SimAsync : public SimulatorTest {
protected:
    void StartWith(const char* extra) {
        Start(Fixture(extra));
        services = MustConnect(L"\\\\.\\root\\wmi");
        ASSERT_NE(services, nullptr);
        // Created last, so the sink stays null if connecting fails; TearDown checks for that.
        sink = RecordingSink::Create();
    }

    // Drops the services pointer before the base class shuts the simulator down, since releasing
    // it runs the simulator's code. The sink is checked in between: a call still pending here
    // would show as a count above 1.
    void TearDown() override {
        services.Reset();
        if (sink) {
            EXPECT_EQ(sink->References(), 1) << "the simulator kept a reference on the sink";
            sink->Release();
        }
        SimulatorTest::TearDown();
    }

    // Issues a WQL query for `target`, or for the fixture's own sink when it is null. Both strings
    // are freed as soon as the call returns, although results come later, so the simulator cannot
    // go on using the caller's strings.
    HRESULT ExecAsync(const wchar_t* query, IWbemObjectSink* target = nullptr) {
        BSTR language = SysAllocString(L"WQL");
        BSTR text = SysAllocString(query);
        const HRESULT hr =
            services->ExecQueryAsync(language, text, 0, nullptr, target ? target : sink);
        SysFreeString(language);
        SysFreeString(text);
        return hr;
    }

    // A call is named by its sink, not by a handle, so one Cancel covers all calls pending on that
    // sink.
    HRESULT Cancel(IWbemObjectSink* target = nullptr) {
        return services->CancelAsyncCall(target ? target : sink);
    }

    // Deliveries arrive through the message loop of the thread that issued the query, so this must
    // run on that thread; sleeping instead would receive nothing. The result tells whether the
    // final status came.
    bool PumpUntilComplete(RecordingSink* target = nullptr) {
        RecordingSink* s = target ? target : sink;
        return PumpUntil([s] { return s->Completed(); });
    }

    ComPtr<IWbemServices> services;
    // An owned raw reference, null until StartWith and released by hand in TearDown.
    RecordingSink* sink = nullptr;
};

TEST_F(SimAsync, DeliversLaterThroughTheMessageLoopOneObjectAtATime) {
    StartWith("");
    ASSERT_EQ(ExecAsync(kReceives), WBEM_S_NO_ERROR);
    EXPECT_TRUE(sink->events().empty()) << "delivered inside the call";
    // One reference is the fixture's, the other the pending call's.
    EXPECT_EQ(sink->References(), 2) << "the call holds one reference";
    // The first delivery falls due; without the message loop it still does not come.
    ASSERT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, kPumpCeilingMs, QS_POSTMESSAGE | QS_TIMER),
              WAIT_OBJECT_0);
    // MsgWaitForMultipleObjects reports that a message or timer is waiting but dispatches nothing,
    // so the sink must still be untouched.
    EXPECT_TRUE(sink->events().empty()) << "delivered without the message loop";
    ASSERT_TRUE(PumpUntilComplete());
    EXPECT_EQ(sink->BatchSizes(), (std::vector<size_t>{1, 1, 1}));
    EXPECT_EQ(sink->AllPaths(), kAllReceives);
    const SinkEvent& last = sink->events().back();
    EXPECT_TRUE(last.isStatus);
    EXPECT_EQ(last.flags, WBEM_STATUS_COMPLETE);
    EXPECT_EQ(last.status, WBEM_S_NO_ERROR);
    EXPECT_TRUE(last.statusArgsNull);
    // The count was recorded while SetStatus ran: the call has to keep its reference until the
    // sink has been told the end.
    EXPECT_EQ(last.references, 2) << "the call let go of the sink before SetStatus";
    // Three Indicate calls with one object each, plus the closing SetStatus.
    EXPECT_EQ(sink->events().size(), 4u);
    for (const SinkEvent& event : sink->events()) EXPECT_EQ(event.thread, GetCurrentThreadId());
}

TEST_F(SimAsync, WithoutADelayEveryDeliveryIsQueuedAtOnce) {
    StartWith(R"(, "async": {"delayMs": 0})");
    ASSERT_EQ(ExecAsync(kReceives), WBEM_S_NO_ERROR);
    // Only what is queued runs, until nothing is: a delivery that waited for a timer is missing.
    PumpQueued();
    EXPECT_TRUE(sink->Completed()) << "a delivery waited for a timer";
    // Dropping the delay changes only the timing; objects still come one per Indicate.
    EXPECT_EQ(sink->BatchSizes(), (std::vector<size_t>{1, 1, 1}));
    EXPECT_EQ(sink->AllPaths(), kAllReceives);
}

TEST_F(SimAsync, BatchesObjectsPerIndicate) {
    StartWith(R"(, "async": {"batch": 2})");
    ASSERT_EQ(ExecAsync(kReceives), WBEM_S_NO_ERROR);
    ASSERT_TRUE(PumpUntilComplete());
    // Three objects in batches of two give A and B first, then C alone in a short last batch.
    EXPECT_EQ(sink->BatchSizes(), (std::vector<size_t>{2, 1}));
    EXPECT_EQ(sink->AllPaths(), kAllReceives);
}

// Issues and pumps the query on a second thread, with a sink of its own, to show that results
// follow the calling thread and not the one that connected.
TEST_F(SimAsync, DeliversOnTheThreadThatCalled) {
    StartWith("");
    DWORD callerThread = 0;
    bool complete = false;
    std::vector<DWORD> threads;
    auto worker = [&] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        callerThread = GetCurrentThreadId();
        RecordingSink* own = RecordingSink::Create();
        // The services pointer obtained on the test's thread is used here directly, without
        // marshaling.
        if (ExecAsync(kReceives, own) == WBEM_S_NO_ERROR) complete = PumpUntilComplete(own);
        // The thread ids are copied out first, because the Release below gives up the worker's
        // reference on the sink.
        for (const SinkEvent& event : own->events()) threads.push_back(event.thread);
        own->Release();
        CoUninitialize();
    };
    // Joining before the checks is what lets them read the captured variables without a lock.
    std::thread(worker).join();
    EXPECT_TRUE(complete);
    // Without this count the loop below would pass on an empty list.
    EXPECT_EQ(threads.size(), 4u);
    for (DWORD t : threads) EXPECT_EQ(t, callerThread);
}

struct ModalCase {
    const char* name;
    const char* extra;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of its raw bytes.
void PrintTo(const ModalCase& c, std::ostream* os) {
    *os << Label(c.name);
}

class SimAsyncModal : public SimAsync, public ::testing::WithParamInterface<ModalCase> {
protected:
    // An empty dialog whose own loop runs while the query is pending; the sink ends it with 1 once
    // the query is complete, and a ceiling timer with 0 if that never happens.
    INT_PTR RunDialogUntilComplete() {
        // The three words must follow the header directly, as the dialog template layout demands;
        // zero in each means no menu, the standard dialog class and no title.
        struct EmptyDialog {
            DLGTEMPLATE header;
            WORD menu, windowClass, title;
        };
        // Windows requires a dialog template to start on a 4-byte boundary, which the WORD-packed
        // header type does not ensure by itself.
        alignas(4) static const EmptyDialog kTemplate = {{WS_POPUP, 0, 0, 0, 0, 40, 20}, 0, 0, 0};
        // DialogProc is static and cannot reach the fixture, so the sink travels as the init
        // parameter and arrives as lParam of WM_INITDIALOG.
        return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &kTemplate.header, nullptr,
                                       DialogProc, reinterpret_cast<LPARAM>(sink));
    }

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
        if (message == WM_INITDIALOG) {
            // WM_INITDIALOG is handled before the dialog's own loop starts, so the hook is set
            // before that loop can dispatch a delivery. A later hook could miss the status and
            // leave the dialog to the ceiling timer.
            reinterpret_cast<RecordingSink*>(lParam)->onStatus = [dialog] { EndDialog(dialog, 1); };
            SetTimer(dialog, 1, kPumpCeilingMs, nullptr);
            return TRUE;
        }
        if (message == WM_TIMER) EndDialog(dialog, 0);
        return FALSE;
    }
};

TEST_P(SimAsyncModal, AModalLoopDispatchesTheDeliveries) {
    StartWith(GetParam().extra);
    ASSERT_EQ(ExecAsync(kReceives), WBEM_S_NO_ERROR);
    // No pump helper is called here: the dialog's loop is the only one that runs. Results other
    // than 1 are 0 from the ceiling timer and -1 when the dialog could not be created.
    EXPECT_EQ(RunDialogUntilComplete(), 1) << "the dialog's loop did not deliver the results";
    EXPECT_EQ(sink->AllPaths(), kAllReceives);
    for (const SinkEvent& event : sink->events()) EXPECT_EQ(event.thread, GetCurrentThreadId());
}

INSTANTIATE_TEST_SUITE_P(
    Delays, SimAsyncModal,
    ::testing::Values(ModalCase{"at once", ""},
                      ModalCase{"after a delay", R"(, "async": {"delayMs": 50})"}),
    CaseNameField());

// The query and fixture members to use, then the number of objects and the final status the sink
// must see. Both are independent: objects can arrive even though the status is a failure.
struct StatusCase {
    const char* name;
    const char* extra;
    const wchar_t* query;
    size_t objects;
    HRESULT status;
};

void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << Label(c.name);
}

class SimAsyncStatus : public SimAsync, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(SimAsyncStatus, EndsWithTheStatus) {
    StartWith(GetParam().extra);
    // The call itself succeeds in all these cases; a failure shows up only later, in SetStatus.
    ASSERT_EQ(ExecAsync(GetParam().query), WBEM_S_NO_ERROR);
    ASSERT_TRUE(PumpUntilComplete());
    EXPECT_EQ(sink->AllPaths().size(), GetParam().objects);
    EXPECT_EQ(sink->events().back().status, GetParam().status);
    // An empty result must go straight to SetStatus, not through an Indicate with zero objects.
    if (GetParam().objects == 0) {
        EXPECT_EQ(sink->IndicateCount(), 0u) << "Indicate without objects";
    }
}

// Each rule pairs a piece of query text with a status, and order decides. A query for
// MSNdis_ReceivesOk with InstanceName='B' contains both texts and ends with 0x80041001; one for
// MSNdis_LinkSpeed contains only the second and ends with 0x80041006.
constexpr char kStatusRules[] =
    R"(, "faults": {"status": [["InstanceName='B'", "0x80041001"], ["MSNdis", "0x80041006"]]})";

// A known class without matching objects ends with S_OK, an unknown class with 0x80041010.
// MSNdis_Missing is unknown too, but the "MSNdis" rule applies and its status takes precedence;
// QNNIC_CRC_ERROR_OID matches no rule and keeps the unknown-class status.
INSTANTIATE_TEST_SUITE_P(
    Rules, SimAsyncStatus,
    ::testing::Values(
        StatusCase{"match", "", L"select * from MSNdis_ReceivesOk where InstanceName='B'", 1, S_OK},
        StatusCase{"no match", "", L"select * from MSNdis_ReceivesOk where InstanceName='Z'", 0,
                   S_OK},
        StatusCase{"unknown class", "", L"select * from QNNIC_CRC_ERROR_OID", 0,
                   static_cast<HRESULT>(0x80041010)},
        StatusCase{"associators", "", L"associators of {Nothing.Id=1}", 0, S_OK},
        StatusCase{"first rule wins", kStatusRules,
                   L"select * from MSNdis_ReceivesOk where InstanceName='B'", 1,
                   static_cast<HRESULT>(0x80041001)},
        StatusCase{"second rule", kStatusRules, L"select * from MSNdis_LinkSpeed", 1,
                   static_cast<HRESULT>(0x80041006)},
        StatusCase{"rule over class rule", kStatusRules, L"select * from MSNdis_Missing", 0,
                   static_cast<HRESULT>(0x80041006)},
        StatusCase{"class rule without rule", kStatusRules, L"select * from QNNIC_CRC_ERROR_OID", 0,
                   static_cast<HRESULT>(0x80041010)}),
    CaseNameField());

struct RefusedCase {
    const wchar_t* query;
    HRESULT hr;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << Label(c.query);
}

class SimAsyncRefused : public SimAsync, public ::testing::WithParamInterface<RefusedCase> {};

// A refusal is the return value of ExecQueryAsync itself, so the sink must get neither a reference
// nor a later SetStatus.
TEST_P(SimAsyncRefused, TakesNoReferenceAndDeliversNothing) {
    StartWith(R"(, "faults": {"refuseAsync": ["LinkSpeed"]})");
    // Taken after StartWith, because the connected services object already counts as live.
    const LONG before = LiveObjects();
    EXPECT_EQ(ExecAsync(GetParam().query), GetParam().hr) << Utf8Of(GetParam().query);
    EXPECT_EQ(sink->References(), 1);
    EXPECT_EQ(LiveObjects(), before) << "a refused call is pending";
    PumpQueued();
    EXPECT_TRUE(sink->events().empty());
}

// The fixture's refuseAsync text occurs only in the LinkSpeed query. The other two are turned down
// for their form: a property list instead of `*`, and a `references of` query.
INSTANTIATE_TEST_SUITE_P(Queries, SimAsyncRefused,
                         ::testing::Values(RefusedCase{L"select * from MSNdis_LinkSpeed",
                                                       static_cast<HRESULT>(WBEM_E_FAILED)},
                                           RefusedCase{L"select Name from MSNdis_ReceivesOk",
                                                       static_cast<HRESULT>(0x80041017)},
                                           RefusedCase{L"references of {X}",
                                                       static_cast<HRESULT>(0x80041017)}),
    [](const auto& paramInfo) { return CaseName(paramInfo.param.query); });

TEST_F(SimAsync, WaitsTheDelayBeforeTheFirstDelivery) {
    StartWith(R"(, "async": {"delayMs": 300})");
    // Read before the call, so the measured span includes the whole 300 ms delay; the check below
    // accepts 280 ms or more.
    const ULONGLONG started = GetTickCount64();
    ASSERT_EQ(ExecAsync(kReceives), WBEM_S_NO_ERROR);
    ASSERT_TRUE(PumpUntilComplete());
    // Timer resolution may round the wait down by a tick, never by more.
    EXPECT_GE(sink->events().front().tick - started, 280u);
    EXPECT_EQ(sink->AllPaths(), kAllReceives);
}

TEST_F(SimAsync, CancelDuringTheDelayDropsTheCall) {
    // A minute is far longer than the test runs, so no delivery falls due before the cancel.
    StartWith(R"(, "async": {"delayMs": 60000})");
    const LONG before = LiveObjects();
    ASSERT_EQ(ExecAsync(kReceives), WBEM_S_NO_ERROR);
    PumpQueued();
    EXPECT_TRUE(sink->events().empty());
    EXPECT_EQ(Cancel(), WBEM_S_NO_ERROR);
    EXPECT_EQ(sink->References(), 1);
    EXPECT_EQ(LiveObjects(), before) << "the call is still pending";
    // The first cancel removed the call, so a second one finds nothing to cancel.
    EXPECT_EQ(Cancel(), static_cast<HRESULT>(0x80041002));
}

TEST_F(SimAsync, CancelBetweenBatchesStopsTheRest) {
    StartWith("");
    const LONG before = LiveObjects();
    ASSERT_EQ(ExecAsync(kReceives), WBEM_S_NO_ERROR);
    // Stops after object A, which leaves B, C and the final status outstanding for the cancel to
    // drop.
    ASSERT_TRUE(PumpUntilFirst([this] { return sink->IndicateCount() == 1; }));
    EXPECT_EQ(Cancel(), WBEM_S_NO_ERROR);
    // Nothing pending any more, so nothing can come later.
    EXPECT_EQ(LiveObjects(), before) << "the call is still pending";
    PumpQueued();
    // The one event is the first Indicate: a cancelled call sends no closing SetStatus either.
    EXPECT_EQ(sink->events().size(), 1u) << "delivered after CancelAsyncCall";
}

TEST_F(SimAsync, CancelFromAnotherThreadIsForgottenAtTheCallersNextLook) {
    StartWith(R"(, "async": {"delayMs": 60000})");
    const LONG before = LiveObjects();
    ASSERT_EQ(ExecAsync(kReceives), WBEM_S_NO_ERROR);
    HRESULT cancelled = E_FAIL;
    // Joining at once makes the result readable here and ensures the cancel is over before this
    // thread next pumps.
    std::thread([&] { cancelled = Cancel(); }).join();
    EXPECT_EQ(cancelled, WBEM_S_NO_ERROR);
    // The cancelling thread gives up the sink reference at once, while the pending call itself
    // stays counted until its own thread pumps messages.
    EXPECT_EQ(sink->References(), 1) << "the cancel kept the call's reference";
    // The calling thread ends the call at its next look, not once the delay is over.
    EXPECT_GT(LiveObjects(), before);
    PumpQueued();
    EXPECT_EQ(LiveObjects(), before) << "the call is still pending";
    EXPECT_TRUE(sink->events().empty());
    EXPECT_EQ(Cancel(), static_cast<HRESULT>(0x80041002));
}

TEST_F(SimAsync, CancelDropsEveryCallOfTheSinkOnly) {
    StartWith("");
    RecordingSink* other = RecordingSink::Create();
    ASSERT_EQ(ExecAsync(kReceives), WBEM_S_NO_ERROR);
    ASSERT_EQ(ExecAsync(L"select * from MSNdis_LinkSpeed"), WBEM_S_NO_ERROR);
    ASSERT_EQ(ExecAsync(L"select * from MSNdis_LinkSpeed", other), WBEM_S_NO_ERROR);
    // The fixture's own reference plus one for each of the two calls on this sink; the third call
    // holds `other`.
    EXPECT_EQ(sink->References(), 3);
    EXPECT_EQ(Cancel(), WBEM_S_NO_ERROR);
    EXPECT_EQ(sink->References(), 1);
    EXPECT_TRUE(PumpUntilComplete(other));
    // Pumping for `other` would also have delivered anything left for this sink, so an empty list
    // shows that both of its calls are gone.
    EXPECT_TRUE(sink->events().empty());
    other->Release();
}

TEST_F(SimAsync, CancelFromInsideIndicateIsSafe) {
    StartWith("");
    const LONG before = LiveObjects();
    ASSERT_EQ(ExecAsync(kReceives), WBEM_S_NO_ERROR);
    HRESULT cancelled = E_FAIL;
    // The cancel runs while the simulator is still inside its delivery of the first object, so the
    // call is removed underneath the code that is using it. E_FAIL as the start value exposes a
    // hook that did not run.
    sink->onIndicate = [this, &cancelled] { cancelled = Cancel(); };
    ASSERT_TRUE(PumpUntilFirst([this] { return sink->IndicateCount() == 1; }));
    EXPECT_EQ(LiveObjects(), before) << "the call is still pending";
    PumpQueued();
    EXPECT_EQ(cancelled, WBEM_S_NO_ERROR);
    EXPECT_EQ(sink->events().size(), 1u);
}

TEST_F(SimAsync, CancelWithNothingPendingIsNotFound) {
    StartWith("");
    EXPECT_EQ(Cancel(), static_cast<HRESULT>(0x80041002));
    ASSERT_EQ(ExecAsync(kReceives), WBEM_S_NO_ERROR);
    ASSERT_TRUE(PumpUntilComplete());
    // A completed call counts as gone, so cancelling after the final status gives the same answer
    // as cancelling before any query.
    EXPECT_EQ(Cancel(), static_cast<HRESULT>(0x80041002));
}

TEST_F(SimAsync, DeliversAgainOnceUnloadedAndLoadedAgain) {
    StartWith("");
    ASSERT_EQ(ExecAsync(kReceives), WBEM_S_NO_ERROR);
    ASSERT_TRUE(PumpUntilComplete());
    // The first copy's window class must have gone with it, or this one cannot register its own.
    TearDown();
    // TearDown released the sink but left the pointer set. Clearing it keeps the second TearDown
    // from releasing it again should StartWith fail before creating a new one.
    sink = nullptr;
    StartWith("");
    ASSERT_EQ(ExecAsync(kReceives), WBEM_S_NO_ERROR) << "the reloaded simulator cannot deliver";
    ASSERT_TRUE(PumpUntilComplete());
    EXPECT_EQ(sink->AllPaths(), kAllReceives);
}

TEST_F(SimAsync, PendingCallsCountAsLiveObjects) {
    StartWith("");
    const LONG before = LiveObjects();
    ASSERT_EQ(ExecAsync(kReceives), WBEM_S_NO_ERROR);
    // Asks only for an increase, leaving open how many objects one pending call consists of.
    EXPECT_GT(LiveObjects(), before);
    ASSERT_TRUE(PumpUntilComplete());
    EXPECT_EQ(LiveObjects(), before);
}

}  // namespace
