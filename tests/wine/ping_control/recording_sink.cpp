/*
 * Receives the events a ping control fires and keeps them for a test to read. ConnectEvents hands
 * a sink to the control's connection point for the ping events; each event then reaches Invoke,
 * which turns its arguments into text and appends a RecordedEvent under the lock that Events and
 * Count also take. The cookie from ConnectEvents is what DisconnectEvents needs to end the
 * connection, and 0 means there is none.
 */
#include "tests/wine/ping_control/recording_sink.h"

#include <ocidl.h>

#include <new>

#include "tests/wine/support/ping_library.h"

using Microsoft::WRL::ComPtr;

namespace {

std::string TextOf(const VARIANT& value) {
    VARIANT text;
    VariantInit(&text);
    std::string result = "<no text>";
    if (SUCCEEDED(VariantChangeType(&text, const_cast<VARIANT*>(&value), 0, VT_BSTR))) {
        result.clear();
        // Each UTF-16 unit is cut to one char, which keeps ASCII text intact. A null BSTR gives an
        // empty string, while "<no text>" marks a value that can't be converted.
        for (const OLECHAR* c = V_BSTR(&text); c && *c; ++c) result += static_cast<char>(*c);
    }
    VariantClear(&text);
    return result;
}

ComPtr<IConnectionPoint> EventsPoint(IUnknown* control) {
    ComPtr<IConnectionPointContainer> container;
    ComPtr<IConnectionPoint> point;
    if (!control || FAILED(control->QueryInterface(IID_PPV_ARGS(&container)))) return nullptr;
    if (FAILED(container->FindConnectionPoint(kPingEventsIid, &point))) return nullptr;
    return point;
}

}  // namespace

ComPtr<RecordingSink> RecordingSink::Create() {
    return ComPtr<RecordingSink>(new (std::nothrow) RecordingSink);
}

HRESULT RecordingSink::GetTypeInfoCount(UINT* count) {
    *count = 0;
    return S_OK;
}

HRESULT RecordingSink::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    *info = nullptr;
    return DISP_E_BADINDEX;
}

HRESULT RecordingSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

HRESULT RecordingSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*, UINT*) {
    RecordedEvent event;
    event.id = id;
    event.thread = GetCurrentThreadId();
    // Automation passes arguments last first: of two, rgvarg[1] is the first parameter. Counting
    // down restores the declared order.
    for (UINT i = parameters ? parameters->cArgs : 0; i > 0; --i) {
        const VARIANT& argument = parameters->rgvarg[i - 1];
        event.types.push_back(V_VT(&argument));
        event.values.push_back(TextOf(argument));
    }
    std::lock_guard<std::mutex> guard(lock);
    events.push_back(std::move(event));
    return S_OK;
}

std::vector<RecordedEvent> RecordingSink::Events() const {
    std::lock_guard<std::mutex> guard(lock);
    return events;
}

size_t RecordingSink::Count() const {
    std::lock_guard<std::mutex> guard(lock);
    return events.size();
}

DWORD ConnectEvents(IUnknown* control, IUnknown* sink) {
    ComPtr<IConnectionPoint> point = EventsPoint(control);
    DWORD cookie = 0;
    if (!point || FAILED(point->Advise(sink, &cookie))) return 0;
    return cookie;
}

HRESULT DisconnectEvents(IUnknown* control, DWORD cookie) {
    ComPtr<IConnectionPoint> point = EventsPoint(control);
    return point ? point->Unadvise(cookie) : E_FAIL;
}
