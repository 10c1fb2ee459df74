#pragma once
// The reference-counted receiver of asynchronous query results.
#include <windows.h>
#include <wbemcli.h>

#include <functional>

#include "framework/owner_thread_call.h"

class CQuerySink : public IWbemObjectSink {
public:
    // The page's result handler, bound to the record it writes.
    using ResultHandler = std::function<void(long count, IWbemClassObject** objects)>;

    explicit CQuerySink(ResultHandler handler);

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP Indicate(long count, IWbemClassObject** objects) override;
    STDMETHODIMP SetStatus(long flags, HRESULT result, BSTR text, IWbemClassObject* object) override;

    // Reserved operations; the service never calls them.
    virtual HRESULT STDMETHODCALLTYPE Reserved1(void*);
    virtual HRESULT STDMETHODCALLTYPE Reserved3(void*, void*, void*);
    virtual HRESULT STDMETHODCALLTYPE Reserved5(void*, void*, void*, void*, void*);
    virtual HRESULT STDMETHODCALLTYPE Reserved8(void*, void*, void*, void*, void*, void*, void*, void*);

    LONG ReferenceCount() const { return referenceCount; }
    bool Completed() const { return completed != 0; }

private:
    virtual ~CQuerySink() = default;

    ResultHandler handler;
    volatile LONG referenceCount = 0;
    volatile LONG completed = 0;
    // Some services call back on a worker thread; the handler writes state of the creating thread.
    OwnerThreadCall ownerThread;
};
