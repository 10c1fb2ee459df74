#pragma once
// IUnknown for the COM objects written by hand: a class derives from one of the lifetimes below
// (Object, StaticObject, PartObject), naming itself and the interfaces it implements, and
// QueryInterface answers from its interface table. Header-only: ping.ocx and the simulator include it
// without linking the program's libraries.
//
// By default every listed interface answers its own identifier. A class that answers otherwise (an
// identifier through a base interface, a second identifier, an aggregated object's interface)
// declares its own public table:
//     static constexpr Row kInterfaces[] = {As<IOleInPlaceSite>(), As<IOleInPlaceSite>(IID_IOleWindow)};
// IUnknown is always answered with the first row's interface, the object's identity. An identifier
// known only at run time is answered by a public `HRESULT QueryOtherInterface(REFIID, void**)`.
// A class whose destructor is private befriends its lifetime (`friend Object;`).
//
// The lifetimes add no virtual function, so a class's own virtual functions keep their slots.
#include <unknwn.h>
#include <windows.h>

namespace com {

// The count of what keeps a library loaded (live objects, server locks, pending work), one for each
// `Tag`; DllCanUnloadNow answers S_OK at zero.
template <class Tag>
class ModuleCount {
public:
    static void Add() { InterlockedIncrement(&count); }
    static void Remove() { InterlockedDecrement(&count); }
    // IClassFactory::LockServer: a lock keeps the library loaded as a live object does.
    static HRESULT Lock(BOOL lock) {
        if (lock)
            Add();
        else
            Remove();
        return S_OK;
    }
    static LONG Count() { return InterlockedCompareExchange(&count, 0, 0); }
    static HRESULT CanUnloadNow() { return Count() == 0 ? S_OK : S_FALSE; }

private:
    static inline volatile LONG count = 0;
};

// The program's own objects keep no library loaded.
struct NoModuleCount {
    static void Add() {}
    static void Remove() {}
};

// The count an object starts with: its creator's reference, or none (the first holder adds one).
enum class InitialCount : LONG { None = 0, CreatorsReference = 1 };

// One row of an interface table: the identifier and how the object answers it.
template <class Class>
struct Row {
    const IID* iid;
    HRESULT (*answer)(Class& object, REFIID iid, void** out);
};

// COM interfaces have no destructor; nothing is deleted through one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// The interfaces, the table and QueryInterface, shared by the lifetimes.
template <class Derived, class... Interfaces>
class Implements : public Interfaces... {
    static_assert(sizeof...(Interfaces) > 0, "a COM object implements at least one interface");

    template <class Interface>
    static HRESULT AnswerAs(Derived& object, REFIID, void** out) {
        Interface* answer = static_cast<Interface*>(&object);
        answer->AddRef();
        *out = answer;
        return S_OK;
    }
    static HRESULT AnswerAggregated(Derived& object, REFIID iid, void** out) {
        IUnknown* inner = object.AggregatedObject();
        return inner ? inner->QueryInterface(iid, out) : E_NOINTERFACE;
    }

public:
    // The default table: each interface by its own identifier.
    static constexpr com::Row<Derived> kInterfaces[] = {{&__uuidof(Interfaces), &AnswerAs<Interfaces>}...};

    Implements(const Implements&) = delete;
    Implements& operator=(const Implements&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        return Query(static_cast<Derived&>(*this), Derived::kInterfaces, iid, out);
    }
    // What a class answers beyond its table; it may declare its own.
    HRESULT QueryOtherInterface(REFIID, void**) { return E_NOINTERFACE; }

protected:
    using Row = com::Row<Derived>;

    // `iid` (by default the interface's own) answered with the object seen as its base `Interface`.
    template <class Interface>
    static constexpr Row As(const IID& iid = __uuidof(Interface)) {
        return {&iid, &AnswerAs<Interface>};
    }
    // `iid` answered by the object this one aggregates, whose non-delegating IUnknown the class's
    // public `IUnknown* AggregatedObject()` gives; refused while there is none.
    static constexpr Row Aggregated(const IID& iid) { return {&iid, &AnswerAggregated}; }

    Implements() = default;
    ~Implements() = default;

private:
    template <size_t size>
    static HRESULT Query(Derived& object, const Row (&table)[size], REFIID iid, void** out) {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (IsEqualIID(iid, IID_IUnknown)) return table[0].answer(object, iid, out);
        for (const Row& row : table)
            if (IsEqualIID(*row.iid, iid)) return row.answer(object, iid, out);
        const HRESULT hr = object.QueryOtherInterface(iid, out);
        if (FAILED(hr)) *out = nullptr;
        return hr;
    }
};

// Lives on the heap: counted atomically, deleted once by the release that takes the count to zero,
// and counted in `Module` from construction to destruction.
template <class Derived, class Module, class... Interfaces>
class Object : public Implements<Derived, Interfaces...> {
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&referenceCount)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&referenceCount);
        if (left == 0) delete static_cast<Derived*>(this);
        return static_cast<ULONG>(left);
    }

    LONG References() const { return referenceCount; }

protected:
    explicit Object(InitialCount initial = InitialCount::CreatorsReference)
        : referenceCount(static_cast<LONG>(initial)) {
        Module::Add();
    }
    ~Object() { Module::Remove(); }

private:
    volatile LONG referenceCount;
};

// Lives as long as the module (a static object): counted references never delete it.
template <class Derived, class... Interfaces>
class StaticObject : public Implements<Derived, Interfaces...> {
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

protected:
    StaticObject() = default;
    ~StaticObject() = default;
};

// A part of another object (a member of it): it lends the owner's reference count, so a reference
// to the part keeps the whole owner alive.
template <class Derived, class... Interfaces>
class PartObject : public Implements<Derived, Interfaces...> {
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return countOwner.AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return countOwner.Release(); }

protected:
    explicit PartObject(IUnknown& ownerObject) : countOwner(ownerObject) {}
    ~PartObject() = default;

private:
    IUnknown& countOwner;
};

#pragma GCC diagnostic pop

// Hands a new object's creator reference over as its interface `iid`: an object without that
// interface is gone again. No object (out of memory) answers E_OUTOFMEMORY.
template <class Created>
HRESULT HandOver(Created* created, REFIID iid, void** out) {
    if (!created) {
        if (out) *out = nullptr;
        return E_OUTOFMEMORY;
    }
    const HRESULT hr = created->QueryInterface(iid, out);
    created->Release();
    return hr;
}

}  // namespace com
