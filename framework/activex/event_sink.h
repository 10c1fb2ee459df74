#pragma once
// Receives a hosted control's events and hands each to a route, on the thread of the sink's
// apartment (the dialog's).
#include <oaidl.h>

#include <functional>

#include "framework/activex/nameless_dispatch.h"

class EventSink final : public NamelessDispatch {
public:
    using Route = std::function<bool(DISPID event, DISPPARAMS& parameters)>;

    EventSink(REFIID eventInterface, Route eventRoute);
    EventSink(const EventSink&) = delete;
    EventSink& operator=(const EventSink&) = delete;

    // No event is routed after this, even one already on its way.
    void Disconnect() { route = nullptr; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

private:
    ~EventSink() = default;

    LONG refs = 1;
    const IID eventsIid;
    Route route;
};
