#pragma once
// The control's one connection point. Sinks live in the Global Interface Table, so an event fired on
// any thread reaches each sink in its own apartment.
#include <ocidl.h>

#include <mutex>
#include <vector>

namespace ping_control {

class EventSource final : public IConnectionPoint {
public:
    // `owner` is the control: it holds this point and lends it its reference count.
    EventSource(IUnknown& owner, IConnectionPointContainer& container, REFIID eventsIid);
    ~EventSource();
    EventSource(const EventSource&) = delete;
    EventSource& operator=(const EventSource&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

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
    IUnknown& owner;
    IConnectionPointContainer& container;
    const IID eventsIid;
    std::mutex lock;
    std::vector<DWORD> cookies;
    LONG frozen = 0;
};

}  // namespace ping_control
