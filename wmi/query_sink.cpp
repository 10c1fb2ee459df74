#include "wmi/query_sink.h"

CQuerySink::CQuerySink(ResultHandler resultHandler, CompletionHandler completionHandler)
    : Object(com::InitialCount::None),
      results(std::move(resultHandler)),
      completedHandler(std::move(completionHandler)) {}

// Nothing thrown may cross back into the service.
STDMETHODIMP CQuerySink::Indicate(long count, IWbemClassObject** objects) {
    try {
        // The objects stay valid while this call runs, so the owner's handler runs before it returns.
        ownerThread.Run([this, count, objects] {
            if (!detached && results) results(count, objects);
        });
    } catch (...) {
    }
    return WBEM_S_NO_ERROR;
}

STDMETHODIMP CQuerySink::SetStatus(long flags, HRESULT, BSTR, IWbemClassObject*) {
    InterlockedExchange(&completed, 1);
    if (flags != WBEM_STATUS_COMPLETE || !EndCall()) return WBEM_S_NO_ERROR;
    try {
        ownerThread.Run([this] {
            if (!detached && completedHandler) completedHandler();
        });
    } catch (...) {
    }
    return WBEM_S_NO_ERROR;
}

HRESULT STDMETHODCALLTYPE CQuerySink::Reserved1(void*) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE CQuerySink::Reserved3(void*, void*, void*) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE CQuerySink::Reserved5(void*, void*, void*, void*, void*) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE CQuerySink::Reserved8(void*, void*, void*, void*, void*, void*, void*, void*) {
    return E_NOTIMPL;
}

void CQuerySink::CallStarting() {
    InterlockedIncrement(&callsInFlight);
}

void CQuerySink::CallRefused() {
    EndCall();
}

void CQuerySink::Detach() {
    detached = true;
}

// A status that no announced call accounts for (the service's own, or a test's) still counts as
// the end of the calls in flight, but never takes the count below zero.
bool CQuerySink::EndCall() {
    for (;;) {
        const LONG inFlight = callsInFlight;
        const LONG left = inFlight > 0 ? inFlight - 1 : 0;
        if (InterlockedCompareExchange(&callsInFlight, left, inFlight) == inFlight) return left == 0;
    }
}
