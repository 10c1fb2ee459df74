#pragma once
// Reference counting and QueryInterface for the simulator's COM objects.
#include <unknwn.h>
#include <windows.h>

#include "simulator/live_objects.h"

namespace sim {

// The contract's "not supported" answer for every method the simulator does not implement.
constexpr HRESULT kNotSupported = static_cast<HRESULT>(0x80041024);

template <class T>
HRESULT NotSupported(T** out) {
    if (out) *out = nullptr;
    return kNotSupported;
}

// COM interfaces have no destructor; nothing is deleted through one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
template <class Interface>
class ComObject : public Interface {
public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(Interface)) {
            *out = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }

    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }

    ULONG STDMETHODCALLTYPE Release() override {
        const LONG refs = InterlockedDecrement(&refs_);
        if (refs == 0) delete this;
        return refs;
    }

protected:
    ComObject() { AddLiveObject(); }
    virtual ~ComObject() { RemoveLiveObject(); }

private:
    LONG refs_ = 1;  // the creator's
};
#pragma GCC diagnostic pop

}  // namespace sim
