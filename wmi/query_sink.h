#pragma once
// The reference-counted receiver of asynchronous query results.
#include <windows.h>
#include <wbemcli.h>

#include <functional>

#include "framework/system/com_object.h"
#include "framework/system/owner_thread_call.h"

// Counted from zero: its creator adds the first reference.
class CQuerySink final : public com::Object<CQuerySink, com::NoModuleCount, IWbemObjectSink> {
public:
    // The page's result handler, bound to the record it writes.
    using ResultHandler = std::function<void(long count, IWbemClassObject** objects)>;
    // Runs each time the receiver's last call in flight has ended.
    using CompletionHandler = std::function<void()>;

    // Both handlers run on the creating thread, whichever thread the service calls from.
    explicit CQuerySink(ResultHandler resultHandler, CompletionHandler completionHandler = {});

    STDMETHODIMP Indicate(long count, IWbemClassObject** objects) override;
    STDMETHODIMP SetStatus(long flags, HRESULT result, BSTR text, IWbemClassObject* object) override;

    // Reserved operations; the service never calls them.
    virtual HRESULT STDMETHODCALLTYPE Reserved1(void*);
    virtual HRESULT STDMETHODCALLTYPE Reserved3(void*, void*, void*);
    virtual HRESULT STDMETHODCALLTYPE Reserved5(void*, void*, void*, void*, void*);
    virtual HRESULT STDMETHODCALLTYPE Reserved8(void*, void*, void*, void*, void*, void*, void*, void*);

    // A call through this receiver is about to be made; its final status ends it. A refused call
    // is withdrawn without counting as ended.
    void CallStarting();
    void CallRefused();
    LONG CallsInFlight() const { return callsInFlight; }

    // On the creating thread, when the handlers' owner goes: from then on results and statuses are
    // taken with success and dropped.
    void Detach();

    LONG ReferenceCount() const { return References(); }
    bool Completed() const { return completed != 0; }

private:
    friend Object;
    virtual ~CQuerySink() = default;
    // True when no call is left in flight.
    bool EndCall();

    ResultHandler results;
    CompletionHandler completedHandler;
    volatile LONG completed = 0;
    volatile LONG callsInFlight = 0;
    // Read and written on the creating thread only, where the handlers run.
    bool detached = false;
    // Some services call back on a worker thread; the handlers write state of the creating thread.
    OwnerThreadCall ownerThread;
};
