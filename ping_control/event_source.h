#pragma once
// The control's one connection point. Sinks live in the Global Interface Table, so an event fired on
// any thread reaches each sink in its own apartment.
#include <ocidl.h>

#include <mutex>
#include <vector>

#include "framework/system/com_object.h"

namespace ping_control {

class EventSource final : public com::PartObject<EventSource, IConnectionPoint> {
public:
    // `ownerObject` is the control: it holds this point and lends it its reference count.
    EventSource(IUnknown& ownerObject, IConnectionPointContainer& pointContainer, REFIID eventInterface);
    ~EventSource();

    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override;
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** container) override;
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** connections) override;

    // Calls every sink with `arguments` (in the reverse order of the event's parameters); an event
    // while events are frozen is dropped.
    void Fire(DISPID event, VARIANT* arguments, UINT count);
    void Freeze(bool freeze);
    // Drops every sink, as when the container closes the control.
    void UnadviseAll();

private:
    IConnectionPointContainer& container;
    const IID eventsIid;
    std::mutex lock;
    std::vector<DWORD> cookies;
    LONG frozen = 0;
};

}  // namespace ping_control
