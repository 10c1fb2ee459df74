#include "framework/activex/event_sink.h"

#include <utility>

EventSink::EventSink(REFIID eventInterface, Route eventRoute)
    : eventsIid(eventInterface), route(std::move(eventRoute)) {}

HRESULT EventSink::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, eventsIid)) {
        *out = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG EventSink::AddRef() {
    return InterlockedIncrement(&refs);
}

ULONG EventSink::Release() {
    const LONG left = InterlockedDecrement(&refs);
    if (left == 0) delete this;
    return left;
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
