// The COM object template itself: what its table answers and with which pointer, the count under
// racing threads, one deletion at zero, the module count, the aggregated object and the lifetimes
// that never delete.
#include "framework/system/com_object.h"

#include <objbase.h>
#include <ocidl.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using Microsoft::WRL::ComPtr;

namespace {

// {6F1D6C2A-3B5E-4B8A-9C41-2D7E5A0B9F10}: a second identifier the factory interface answers.
constexpr IID kAlsoFactory = {0x6f1d6c2a, 0x3b5e, 0x4b8a, {0x9c, 0x41, 0x2d, 0x7e, 0x5a, 0x0b, 0x9f, 0x10}};
// {0C9E4B7D-51A2-4F6E-8D03-7B2A6C1E5F94}: the one known only at run time.
constexpr IID kRunTimeId = {0x0c9e4b7d, 0x51a2, 0x4f6e, {0x8d, 0x03, 0x7b, 0x2a, 0x6c, 0x1e, 0x5f, 0x94}};
// {A4D2E9F1-7C36-4B05-B8E7-1F0C3D5A6B28}: one nobody answers.
constexpr IID kNobodys = {0xa4d2e9f1, 0x7c36, 0x4b05, {0xb8, 0xe7, 0x1f, 0x0c, 0x3d, 0x5a, 0x6b, 0x28}};

using TestModule = com::ModuleCount<struct TemplateTestModule>;

// The object most tests here create with new, holding one reference for its creator. Its
// interfaces come from the table, from QueryOtherInterface for an identifier the table lacks, or
// from an inner object. The interface methods are stubs that only make the class concrete.
class TestObject final
    : public com::Object<TestObject, TestModule, IClassFactory, IPersistStream> {
public:
    // Order matters: IUnknown is answered with the first row's pointer, here IClassFactory.
    // IPersist needs a row of its own because IPersistStream derives from it and no separate base
    // exists for it.
    static constexpr Row kInterfaces[] = {
        As<IClassFactory>(),  As<IPersistStream>(),    As<IPersistStream>(IID_IPersist),
        As<IClassFactory>(kAlsoFactory), Aggregated(IID_IMarshal),
    };

    explicit TestObject(std::atomic<int>& destructionCount) : destructions(destructionCount) {}

    // The nested QueryInterface asks for an identifier that is in the table, so it ends there and
    // also takes the caller's reference.
    HRESULT QueryOtherInterface(REFIID iid, void** out) {
        return IsEqualIID(iid, runTimeId) ? QueryInterface(IID_IPersistStream, out) : E_NOINTERFACE;
    }
    // Null until a test fills inner; IMarshal is then refused although the table has a row for it.
    IUnknown* AggregatedObject() const { return inner.Get(); }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsDirty() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Load(IStream*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Save(IStream*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }

    IID runTimeId = kRunTimeId;
    ComPtr<IUnknown> inner;

private:
    // Lets the base template reach the private destructor when the count falls to zero. Keeping it
    // private stops a test from deleting the object directly or placing it on the stack.
    friend Object;
    ~TestObject() { ++destructions; }

    // Refers to a counter outside the object, so a test can still read it after the deletion.
    std::atomic<int>& destructions;
};

// The class has two IUnknown bases, so a direct conversion would be ambiguous. Going through a
// named interface picks one, and the two resulting addresses differ.
IUnknown* AsFactory(TestObject* object) { return static_cast<IClassFactory*>(object); }
IUnknown* AsPersist(TestObject* object) { return static_cast<IPersistStream*>(object); }

struct Answer {
    const char* name;
    const IID& iid;
    // A function rather than a pointer, because the object does not exist yet when the table is
    // built.
    IUnknown* (*expected)(TestObject*);
};

const Answer kAnswers[] = {
    {"IUnknown, as the first row", IID_IUnknown, AsFactory},
    {"IClassFactory", IID_IClassFactory, AsFactory},
    {"IPersistStream", IID_IPersistStream, AsPersist},
    {"IPersist, through IPersistStream", IID_IPersist, AsPersist},
    {"a second identifier of IClassFactory", kAlsoFactory, AsFactory},
    {"the identifier known at run time", kRunTimeId, AsPersist},
};

class ComObjectTest : public testing::Test {
protected:
    std::atomic<int> destructions{0};
};

TEST_F(ComObjectTest, EachRowAnswersWithItsInterfaceAndOneReference) {
    auto* object = new TestObject(destructions);
    for (const Answer& answer : kAnswers) {
        void* out = nullptr;
        EXPECT_EQ(object->QueryInterface(answer.iid, &out), S_OK) << answer.name;
        EXPECT_EQ(out, answer.expected(object)) << answer.name;
        EXPECT_EQ(object->References(), 2) << answer.name;
        // Gives back the reference just received, so the count is 1 again before the next row
        // expects 2.
        if (out) static_cast<IUnknown*>(out)->Release();
    }
    // COM requires the same IUnknown pointer whichever interface is asked, since callers compare
    // these pointers to tell objects apart.
    for (IUnknown* through : {AsFactory(object), AsPersist(object)}) {
        IUnknown* identity = nullptr;
        ASSERT_EQ(through->QueryInterface(IID_PPV_ARGS(&identity)), S_OK);
        EXPECT_EQ(identity, AsFactory(object)) << "one identity through every interface";
        identity->Release();
    }
    EXPECT_EQ(object->Release(), 0u);
}

TEST_F(ComObjectTest, RefusesWhatTheTableLacksAndLeavesTheCount) {
    auto* object = new TestObject(destructions);
    for (const IID& iid : {kNobodys, IID_IMarshal, IID_IConnectionPointContainer}) {
        // Starts as a non-null value, so the null check below proves that a refusal clears the
        // output.
        void* out = reinterpret_cast<void*>(1);
        EXPECT_EQ(object->QueryInterface(iid, &out), E_NOINTERFACE);
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(object->References(), 1);
    }
    EXPECT_EQ(object->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    EXPECT_EQ(object->Release(), 0u);
}

TEST_F(ComObjectTest, TheReleaseToZeroDeletesOnceAndTheModuleCountsTheObject) {
    // The count is shared by all TestObjects in the process, so an object leaked by an earlier
    // test would show here.
    ASSERT_EQ(TestModule::Count(), 0);
    auto* object = new TestObject(destructions);
    EXPECT_EQ(TestModule::Count(), 1);
    EXPECT_EQ(object->References(), 1) << "the creator's reference";
    EXPECT_EQ(object->AddRef(), 2u);
    EXPECT_EQ(object->Release(), 1u);
    EXPECT_EQ(destructions, 0);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(destructions, 1);
    EXPECT_EQ(TestModule::Count(), 0);
    EXPECT_EQ(TestModule::Lock(TRUE), S_OK);
    EXPECT_EQ(TestModule::Count(), 1) << "a server lock";
    EXPECT_EQ(TestModule::Lock(FALSE), S_OK);
    EXPECT_EQ(TestModule::Count(), 0);
}

constexpr int kThreads = 8;
constexpr int kTurns = 20000;

// The creator's reference is held throughout, so the count never reaches zero during the race.
// Eight threads holding at most one more each keep it between 1 and 9.
TEST_F(ComObjectTest, ThreadsRacingAddRefAndReleaseLoseNoCount) {
    auto* object = new TestObject(destructions);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([object] {
            for (int turn = 0; turn < kTurns; ++turn) {
                object->AddRef();
                object->Release();
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(object->References(), 1);
    EXPECT_EQ(destructions, 0);
    object->Release();
    EXPECT_EQ(destructions, 1);
}

TEST_F(ComObjectTest, OfReleasesRacingToZeroExactlyOneDeletes) {
    auto* object = new TestObject(destructions);
    // Starts at 1 because the creator's reference is one of the total: 159999 calls added to it
    // make 160000, exactly the 8 times 20000 releases below.
    for (int i = 1; i < kThreads * kTurns; ++i) object->AddRef();
    std::atomic<int> zeros{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([object, &zeros] {
            // Any thread may make the last release, so after its loop no thread touches the
            // object, and the checks below read only the counters.
            for (int turn = 0; turn < kTurns; ++turn)
                if (object->Release() == 0) ++zeros;
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(zeros, 1);
    EXPECT_EQ(destructions, 1);
}

// The aggregated object answers for its interface and counts on the aggregating one.
TEST_F(ComObjectTest, TheAggregatedMarshalerAnswersForTheObject) {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    auto* object = new TestObject(destructions);
    // The object is passed as the outer unknown, and the marshaler's own unknown lands in inner.
    // That pointer does not count on the object, or the object would keep itself alive.
    ASSERT_EQ(CoCreateFreeThreadedMarshaler(AsFactory(object), &object->inner), S_OK);
    IMarshal* marshal = nullptr;
    EXPECT_EQ(object->QueryInterface(IID_PPV_ARGS(&marshal)), S_OK);
    ASSERT_NE(marshal, nullptr);
    EXPECT_EQ(object->References(), 2) << "the marshaler's reference is the object's";
    IUnknown* identity = nullptr;
    ASSERT_EQ(marshal->QueryInterface(IID_PPV_ARGS(&identity)), S_OK);
    EXPECT_EQ(identity, AsFactory(object)) << "the marshaler hands back the object's identity";
    identity->Release();
    marshal->Release();
    EXPECT_EQ(object->References(), 1);
    // Must come before CoUninitialize: deleting the object also releases the marshaler held in
    // inner.
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(destructions, 1);
    CoUninitialize();
}

// A part of a larger object: its references are the owner's.
class Part final : public com::PartObject<Part, IPersist> {
public:
    explicit Part(IUnknown& owner) : PartObject(owner) {}
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID*) override { return E_NOTIMPL; }
};

// A static object: no reference ever deletes it.
class Lasting final : public com::StaticObject<Lasting, IPersist> {
public:
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID*) override { return E_NOTIMPL; }
};

TEST_F(ComObjectTest, APartLendsTheOwnersCountAndAStaticObjectCountsNothing) {
    auto* owner = new TestObject(destructions);
    {
        // Constructing the part takes no reference on the owner: the 2 below is the creator's plus
        // the one from QueryInterface. The block ends the part's life while the owner still
        // exists.
        Part part(*AsFactory(owner));
        IPersist* persist = nullptr;
        EXPECT_EQ(part.QueryInterface(IID_PPV_ARGS(&persist)), S_OK);
        EXPECT_EQ(persist, static_cast<IPersist*>(&part));
        EXPECT_EQ(owner->References(), 2);
        EXPECT_EQ(persist->Release(), 1u);
    }
    EXPECT_EQ(owner->Release(), 0u);

    Lasting lasting;
    IUnknown* unknown = nullptr;
    EXPECT_EQ(lasting.QueryInterface(IID_PPV_ARGS(&unknown)), S_OK);
    EXPECT_EQ(unknown, static_cast<IPersist*>(&lasting));
    // QueryInterface has already handed out a pointer, yet AddRef answers 2 and not 3, and two
    // releases in a row both answer 1. The numbers are fixed, and the object on the stack is never
    // deleted through them.
    EXPECT_EQ(lasting.AddRef(), 2u);
    EXPECT_EQ(lasting.Release(), 1u);
    EXPECT_EQ(lasting.Release(), 1u);
}

}  // namespace
