#include "framework/activex/event_sink.h"

#include <utility>

EventSink::EventSink(REFIID eventInterface, Route eventRoute)
    : eventsIid(eventInterface), route(std::move(eventRoute)) {}

HRESULT EventSink::QueryOtherInterface(REFIID iid, void** out) {
    return IsEqualIID(iid, eventsIid) ? QueryInterface(IID_IDispatch, out) : E_NOINTERFACE;
}

HRESULT EventSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT* result, EXCEPINFO*,
                          UINT*) {
    if (result) VariantInit(result);
    DISPPARAMS none{};
    // Nothing a handler throws may cross into the control.
    try {
        // A copy: a handler may destroy the dialog and with it this route.
        const Route current = route;
        return current && current(id, parameters ? *parameters : none) ? S_OK : DISP_E_MEMBERNOTFOUND;
    } catch (...) {
        return E_UNEXPECTED;
    }
}
