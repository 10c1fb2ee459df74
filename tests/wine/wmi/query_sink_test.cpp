/*
 * Tests the receiver of asynchronous WMI results by calling it directly, in the service's place:
 * reference counts, interfaces, calls in flight, detaching, throwing handlers and the thread the
 * handlers run on. Each test creates the receiver on the heap, takes the first reference itself
 * and ends with the Release that frees it, so none deletes it by hand. Several handlers capture
 * the test's locals by reference, so they must not run after the test has returned.
 */
#include "wmi/query_sink.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "tests/wine/support/message_pump.h"

namespace {

// {2C3A5E0B-7B1F-4C5D-9E60-6B1D2F3A4B5C}: an interface the receiver does not have.
constexpr GUID kOtherInterface = {0x2c3a5e0b, 0x7b1f, 0x4c5d, {0x9e, 0x60, 0x6b, 0x1d, 0x2f, 0x3a, 0x4b, 0x5c}};
constexpr DWORD kWaitMs = 10000;

TEST(CQuerySink, CountsReferencesAtomicallyFromZero) {
    auto* sink = new CQuerySink([](long, IWbemClassObject**) {});
    // Creating the receiver gives the creator no reference; the AddRef that follows takes the
    // first one.
    EXPECT_EQ(sink->ReferenceCount(), 0);
    EXPECT_EQ(sink->AddRef(), 1u);
    EXPECT_EQ(sink->AddRef(), 2u);
    EXPECT_EQ(sink->Release(), 1u);
    EXPECT_EQ(sink->Release(), 0u) << "the last release frees the receiver";
}

TEST(CQuerySink, AnswersForUnknownAndObjectSinkOnly) {
    auto* sink = new CQuerySink([](long, IWbemClassObject**) {});
    sink->AddRef();
    for (const IID& iid : {IID_IUnknown, IID_IWbemObjectSink}) {
        void* object = nullptr;
        EXPECT_EQ(sink->QueryInterface(iid, &object), S_OK);
        // The void pointer must hold the address of the IWbemObjectSink part, hence the cast
        // before comparing.
        EXPECT_EQ(object, static_cast<IWbemObjectSink*>(sink));
        // One reference is the test's and one came with the interface; the Release below brings
        // the count back to 1 for the next pass.
        EXPECT_EQ(sink->ReferenceCount(), 2);
        sink->Release();
    }
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(sink->QueryInterface(kOtherInterface, &object), E_NOINTERFACE);
    EXPECT_EQ(sink->ReferenceCount(), 1) << "a refused interface leaves the count";
    sink->Release();
}

TEST(CQuerySink, IndicateRunsTheHandlerAndStatusOnlyMarksCompletion) {
    // No call here passes -1, so a later 0 proves that the handler ran, even for an empty batch.
    long seen = -1;
    auto* sink = new CQuerySink([&](long count, IWbemClassObject**) { seen = count; });
    sink->AddRef();
    EXPECT_FALSE(sink->Completed());
    EXPECT_EQ(sink->Indicate(0, nullptr), WBEM_S_NO_ERROR);
    EXPECT_EQ(seen, 0);
    // An error result still marks completion, and it leaves seen alone because only Indicate runs
    // the handler.
    EXPECT_EQ(sink->SetStatus(WBEM_STATUS_COMPLETE, WBEM_E_INVALID_CLASS, nullptr, nullptr), WBEM_S_NO_ERROR);
    EXPECT_TRUE(sink->Completed());
    sink->Release();
}

TEST(CQuerySink, ReservedOperationsAreNotImplemented) {
    auto* sink = new CQuerySink([](long, IWbemClassObject**) {});
    sink->AddRef();
    EXPECT_EQ(sink->Reserved1(nullptr), E_NOTIMPL);
    EXPECT_EQ(sink->Reserved3(nullptr, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(sink->Reserved5(nullptr, nullptr, nullptr, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(sink->Reserved8(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), E_NOTIMPL);
    sink->Release();
}

// Three calls: refused ones and progress reports end nothing; the last final status ends them all.
TEST(CQuerySink, CompletesWhenTheLastCallInFlightEnds) {
    int completions = 0;
    auto* sink = new CQuerySink([](long, IWbemClassObject**) {}, [&] { ++completions; });
    sink->AddRef();
    // The count goes 3, then 2 after the refusal, stays 2 through the progress report, and falls
    // to 1 with the first final status. The error status takes it to 0 and runs the completion
    // handler once.
    for (int i = 0; i < 3; ++i) sink->CallStarting();
    sink->CallRefused();
    sink->SetStatus(WBEM_STATUS_PROGRESS, S_OK, nullptr, nullptr);
    sink->SetStatus(WBEM_STATUS_COMPLETE, S_OK, nullptr, nullptr);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(sink->CallsInFlight(), 1);
    sink->SetStatus(WBEM_STATUS_COMPLETE, WBEM_E_INVALID_CLASS, nullptr, nullptr);
    EXPECT_EQ(completions, 1) << "an error status ends a call too";
    // The count is already 0: the completion handler runs again, but the count stays at 0 instead
    // of going negative.
    sink->SetStatus(WBEM_STATUS_COMPLETE, S_OK, nullptr, nullptr);
    EXPECT_EQ(completions, 2) << "a status nothing announced";
    EXPECT_EQ(sink->CallsInFlight(), 0);
    sink->Release();
}

TEST(CQuerySink, ADetachedReceiverTakesLateCallsAndRunsNothing) {
    // Both handlers set the same flag, so either one running fails the test.
    bool ran = false;
    auto* sink = new CQuerySink([&](long, IWbemClassObject**) { ran = true; }, [&] { ran = true; });
    sink->AddRef();
    // With one call in flight, the final status below would end the last call and run the
    // completion handler if the receiver were still attached.
    sink->CallStarting();
    sink->Detach();
    EXPECT_EQ(sink->Indicate(0, nullptr), WBEM_S_NO_ERROR);
    EXPECT_EQ(sink->SetStatus(WBEM_STATUS_COMPLETE, S_OK, nullptr, nullptr), WBEM_S_NO_ERROR);
    EXPECT_FALSE(ran);
    sink->Release();
}

TEST(CQuerySink, AThrowingHandlerDoesNotReachTheService) {
    auto* sink = new CQuerySink([](long, IWbemClassObject**) { throw std::runtime_error("handler"); },
                                [] { throw std::runtime_error("completion"); });
    sink->AddRef();
    EXPECT_EQ(sink->Indicate(0, nullptr), WBEM_S_NO_ERROR);
    EXPECT_EQ(sink->SetStatus(WBEM_STATUS_COMPLETE, S_OK, nullptr, nullptr), WBEM_S_NO_ERROR);
    sink->Release();
}

TEST(CQuerySink, ACallFromAnotherThreadRunsOnTheCreatingThread) {
    // 0 is never a valid thread identifier, so a handler that did not run fails the comparisons at
    // the end.
    std::atomic<DWORD> handlerThread{0};
    std::atomic<DWORD> completionThread{0};
    auto* sink = new CQuerySink([&](long, IWbemClassObject**) { handlerThread = GetCurrentThreadId(); },
                                [&] { completionThread = GetCurrentThreadId(); });
    sink->AddRef();
    std::atomic<bool> returned{false};
    std::thread service([&] {
        sink->Indicate(1, nullptr);
        sink->SetStatus(WBEM_STATUS_COMPLETE, S_OK, nullptr, nullptr);
        returned = true;
    });
    // The owner keeps pumping messages, as the program's dialog loop does.
    EXPECT_TRUE(PumpUntil([&] { return returned.load(); }, kWaitMs));
    // Joining comes after the pumping because join handles no messages: this thread could not run
    // a handler for the service thread while blocked here.
    service.join();
    EXPECT_EQ(handlerThread, GetCurrentThreadId());
    EXPECT_EQ(completionThread, GetCurrentThreadId());
    sink->Release();
}

}  // namespace
