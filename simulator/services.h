/*
 * Declares the COM object through which a client queries one namespace of the fixture. Clients get
 * it from Create as an IWbemServices pointer, since the constructor is private. Queries come in
 * two shapes, one that hands back an enumerator and one that reports to a sink, and
 * CancelAsyncCall belongs to the second. Both data members are const and set at construction, so
 * an instance stays tied to one namespace and to one spelling of its name.
 */
#pragma once
// IWbemServices of one fixture namespace: ExecQuery, ExecQueryAsync and CancelAsyncCall; every
// other method is logged and not supported.
#include <wbemcli.h>
#include <windows.h>

#include <string>

#include "simulator/live_objects.h"
#include "simulator/fixture.h"

namespace sim {

// A pure virtual method of IWbemServices left without an override would make this class abstract
// and impossible to create, so the unsupported ones are declared too. The class passes itself to
// its base as a template argument, and `final` keeps that argument the most derived type.
class Services final : public com::Object<Services, LiveObjects, IWbemServices> {
public:
    // `requested` is the namespace text as ConnectServer received it, for the call log.
    static IWbemServices* Create(const FixtureNamespace& ns, std::string requested);

    HRESULT STDMETHODCALLTYPE OpenNamespace(const BSTR ns, LONG flags, IWbemContext* context,
                                            IWbemServices** services,
                                            IWbemCallResult** result) override;
    // The sink pointer is all that names the call to cancel, so the client must pass the sink it
    // gave to the asynchronous method.
    HRESULT STDMETHODCALLTYPE CancelAsyncCall(IWbemObjectSink* sink) override;
    HRESULT STDMETHODCALLTYPE QueryObjectSink(LONG flags, IWbemObjectSink** sink) override;
    // Unless NOGDI is set, windows.h defines GetObject as a macro for GetObjectA or GetObjectW.
    // The interface and this class must see the same definition, or `override` no longer compiles.
    HRESULT STDMETHODCALLTYPE GetObject(const BSTR path, LONG flags, IWbemContext* context,
                                        IWbemClassObject** object,
                                        IWbemCallResult** result) override;
    HRESULT STDMETHODCALLTYPE GetObjectAsync(const BSTR path, LONG flags, IWbemContext* context,
                                             IWbemObjectSink* sink) override;
    HRESULT STDMETHODCALLTYPE PutClass(IWbemClassObject* object, LONG flags, IWbemContext* context,
                                       IWbemCallResult** result) override;
    HRESULT STDMETHODCALLTYPE PutClassAsync(IWbemClassObject* object, LONG flags,
                                            IWbemContext* context, IWbemObjectSink* sink) override;
    HRESULT STDMETHODCALLTYPE DeleteClass(const BSTR className, LONG flags, IWbemContext* context,
                                          IWbemCallResult** result) override;
    HRESULT STDMETHODCALLTYPE DeleteClassAsync(const BSTR className, LONG flags,
                                               IWbemContext* context,
                                               IWbemObjectSink* sink) override;
    HRESULT STDMETHODCALLTYPE CreateClassEnum(const BSTR superclass, LONG flags,
                                              IWbemContext* context,
                                              IEnumWbemClassObject** enumerator) override;
    HRESULT STDMETHODCALLTYPE CreateClassEnumAsync(const BSTR superclass, LONG flags,
                                                   IWbemContext* context,
                                                   IWbemObjectSink* sink) override;
    HRESULT STDMETHODCALLTYPE PutInstance(IWbemClassObject* instance, LONG flags,
                                          IWbemContext* context, IWbemCallResult** result) override;
    HRESULT STDMETHODCALLTYPE PutInstanceAsync(IWbemClassObject* instance, LONG flags,
                                               IWbemContext* context,
                                               IWbemObjectSink* sink) override;
    HRESULT STDMETHODCALLTYPE DeleteInstance(const BSTR path, LONG flags, IWbemContext* context,
                                             IWbemCallResult** result) override;
    HRESULT STDMETHODCALLTYPE DeleteInstanceAsync(const BSTR path, LONG flags,
                                                  IWbemContext* context,
                                                  IWbemObjectSink* sink) override;
    HRESULT STDMETHODCALLTYPE CreateInstanceEnum(const BSTR filter, LONG flags,
                                                 IWbemContext* context,
                                                 IEnumWbemClassObject** enumerator) override;
    HRESULT STDMETHODCALLTYPE CreateInstanceEnumAsync(const BSTR filter, LONG flags,
                                                      IWbemContext* context,
                                                      IWbemObjectSink* sink) override;
    HRESULT STDMETHODCALLTYPE ExecQuery(const BSTR language, const BSTR query, LONG flags,
                                        IWbemContext* context,
                                        IEnumWbemClassObject** enumerator) override;
    // The return value tells only whether the query started; objects and the final status go to
    // the sink. In the call log it is the number after the arrow, as in `-> 0x00000000`.
    HRESULT STDMETHODCALLTYPE ExecQueryAsync(const BSTR language, const BSTR query, LONG flags,
                                             IWbemContext* context, IWbemObjectSink* sink) override;
    HRESULT STDMETHODCALLTYPE ExecNotificationQuery(const BSTR language, const BSTR query,
                                                    LONG flags, IWbemContext* context,
                                                    IEnumWbemClassObject** enumerator) override;
    HRESULT STDMETHODCALLTYPE ExecNotificationQueryAsync(const BSTR language, const BSTR query,
                                                         LONG flags, IWbemContext* context,
                                                         IWbemObjectSink* sink) override;
    HRESULT STDMETHODCALLTYPE ExecMethod(const BSTR path, const BSTR method, LONG flags,
                                         IWbemContext* context, IWbemClassObject* in,
                                         IWbemClassObject** out, IWbemCallResult** result) override;
    HRESULT STDMETHODCALLTYPE ExecMethodAsync(const BSTR path, const BSTR method, LONG flags,
                                              IWbemContext* context, IWbemClassObject* in,
                                              IWbemObjectSink* sink) override;

private:
    Services(const FixtureNamespace& ns, std::string requested);

    HRESULT Unsupported(const char* call) const;
    // Takes the query already in UTF-8, the form ParseWql reads, but the language still as the
    // client's BSTR.
    HRESULT StartQuery(const BSTR language, const std::string& query, IWbemObjectSink* sink) const;

    // A reference, not a copy: the namespace must outlive the last COM reference to this object.
    // One inside the Session's fixture does, because that Session is a static.
    const FixtureNamespace& ns_;
    // An own copy, since the client may free its BSTR after connecting. In a log line such as
    // `ExecQueryAsync \\.\root\CIMV2 flags=0x0` it is the second word.
    const std::string requested_;
};

}  // namespace sim
