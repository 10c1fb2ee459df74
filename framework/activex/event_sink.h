#pragma once
// Receives a hosted control's events and hands each to a route, on the thread of the sink's
// apartment (the dialog's).
#include <oaidl.h>

#include <functional>

#include "framework/activex/nameless_dispatch.h"
#include "framework/system/com_object.h"

class EventSink final : public com::Object<EventSink, com::NoModuleCount, NamelessDispatch> {
public:
    using Route = std::function<bool(DISPID event, DISPPARAMS& parameters)>;

    static constexpr Row kInterfaces[] = {As<IDispatch>()};

    EventSink(REFIID eventInterface, Route eventRoute);

    // No event is routed after this, even one already on its way.
    void Disconnect() { route = nullptr; }

    // The events interface, as the route's control names it.
    HRESULT QueryOtherInterface(REFIID iid, void** out);
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

private:
    friend Object;
    ~EventSink() = default;

    const IID eventsIid;
    Route route;
};
