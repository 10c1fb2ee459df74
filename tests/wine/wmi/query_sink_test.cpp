#include "wmi/query_sink.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// {2C3A5E0B-7B1F-4C5D-9E60-6B1D2F3A4B5C}: an interface the receiver does not have.
constexpr GUID kOtherInterface = {0x2c3a5e0b, 0x7b1f, 0x4c5d, {0x9e, 0x60, 0x6b, 0x1d, 0x2f, 0x3a, 0x4b, 0x5c}};

TEST(CQuerySink, CountsReferencesAtomicallyFromZero) {
    auto* sink = new CQuerySink([](long, IWbemClassObject**) {});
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
        EXPECT_EQ(object, static_cast<IWbemObjectSink*>(sink));
        EXPECT_EQ(sink->ReferenceCount(), 2);
        sink->Release();
    }
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(sink->QueryInterface(kOtherInterface, &object), E_NOINTERFACE);
    EXPECT_EQ(sink->ReferenceCount(), 1) << "a refused interface leaves the count";
    sink->Release();
}

TEST(CQuerySink, IndicateRunsTheHandlerAndStatusOnlyMarksCompletion) {
    long seen = -1;
    auto* sink = new CQuerySink([&](long count, IWbemClassObject**) { seen = count; });
    sink->AddRef();
    EXPECT_FALSE(sink->Completed());
    EXPECT_EQ(sink->Indicate(0, nullptr), WBEM_S_NO_ERROR);
    EXPECT_EQ(seen, 0);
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

TEST(CQuerySink, ACallFromAnotherThreadRunsOnTheCreatingThread) {
    DWORD handlerThread = 0;
    auto* sink = new CQuerySink([&](long, IWbemClassObject**) { handlerThread = GetCurrentThreadId(); });
    sink->AddRef();
    bool returned = false;
    std::thread service([&] {
        sink->Indicate(1, nullptr);
        returned = true;
    });
    // The owner keeps pumping messages, as the program's dialog loop does.
    const DWORD deadline = GetTickCount() + 10000;
    while (!returned && GetTickCount() < deadline) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        Sleep(1);
    }
    service.join();
    EXPECT_EQ(handlerThread, GetCurrentThreadId());
    sink->Release();
}

}  // namespace
