#include "wmi/query_sink.h"

CQuerySink::CQuerySink(ResultHandler handler) : handler(std::move(handler)) {}

STDMETHODIMP CQuerySink::QueryInterface(REFIID iid, void** object) {
    if (iid == IID_IUnknown || iid == IID_IWbemObjectSink) {
        *object = static_cast<IWbemObjectSink*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CQuerySink::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&referenceCount));
}

STDMETHODIMP_(ULONG) CQuerySink::Release() {
    const LONG count = InterlockedDecrement(&referenceCount);
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
}

STDMETHODIMP CQuerySink::Indicate(long count, IWbemClassObject** objects) {
    // The objects stay valid while this call runs, so the owner's handler runs before it returns.
    ownerThread.Run([&] { handler(count, objects); });
    return WBEM_S_NO_ERROR;
}

STDMETHODIMP CQuerySink::SetStatus(long, HRESULT, BSTR, IWbemClassObject*) {
    InterlockedExchange(&completed, 1);
    return WBEM_S_NO_ERROR;
}

HRESULT STDMETHODCALLTYPE CQuerySink::Reserved1(void*) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE CQuerySink::Reserved3(void*, void*, void*) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE CQuerySink::Reserved5(void*, void*, void*, void*, void*) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE CQuerySink::Reserved8(void*, void*, void*, void*, void*, void*, void*, void*) {
    return E_NOTIMPL;
}
