/*
 * Serves IWbemServices for one fixture namespace. ExecQuery and ExecQueryAsync both put the text
 * through RunQuery; the first wraps the matches in an enumerator, the second packs them into an
 * AsyncCall for ScheduleDelivery, which CancelAsyncCall can call off by sink. The other methods
 * clear the out pointers they have and answer kNotSupported through Unsupported. Log lines carry
 * the namespace text as the client wrote it, not the fixture's spelling.
 */
#include "simulator/services.h"

#include <new>

#include "simulator/async_delivery.h"
#include "simulator/call_log.h"
#include "simulator/log_line.h"
#include "simulator/not_supported.h"
#include "simulator/object_enumerator.h"
#include "simulator/query_engine.h"
#include "simulator/session.h"
#include "simulator/text_convert.h"

namespace sim {
namespace {

// The comparison is ordinal and ignores case, so "wql" passes whatever the locale. A null language
// is refused.
bool IsWql(const BSTR language) {
    return language && CompareStringOrdinal(language, -1, L"WQL", -1, TRUE) == CSTR_EQUAL;
}

// Every return of a logged call goes through here, so the log shows what the caller got.
HRESULT Logged(const std::string& line, HRESULT hr) {
    LogCall(line);
    return hr;
}

}  // namespace

IWbemServices* Services::Create(const FixtureNamespace& ns, std::string requested) {
    return new (std::nothrow) Services(ns, std::move(requested));
}

Services::Services(const FixtureNamespace& ns, std::string requested)
    : ns_(ns), requested_(std::move(requested)) {}

HRESULT Services::ExecQuery(const BSTR language, const BSTR query, LONG flags, IWbemContext*,
                            IEnumWbemClassObject** enumerator) {
    const std::string text = Utf8(query);
    auto log = [&](HRESULT hr) {
        return Logged(QueryLine("ExecQuery", requested_, flags, text, hr), hr);
    };
    if (!enumerator) return log(WBEM_E_INVALID_PARAMETER);
    *enumerator = nullptr;
    const Session& session = CurrentSession();
    // ConnectServer creates this object only after finding its namespace in the fixture, which is
    // why the pointer is dereferenced without a check.
    const Fixture& fixture = *session.fixture();
    // This fault is answered before the language and the text are looked at, so it applies to
    // invalid queries as well.
    if (fixture.faults.execQuery) return log(static_cast<HRESULT>(*fixture.faults.execQuery));
    if (!IsWql(language)) return log(WBEM_E_INVALID_QUERY_TYPE);
    const ObjectContext context = session.Context(ns_);
    QueryResult result = RunQuery(fixture, ns_, text, context, session.SecondsSinceLoad());
    // Only text that does not parse sets hr. An unknown class passes and gives an empty
    // enumerator, because asyncStatus is not used on this path.
    if (result.hr) return log(static_cast<HRESULT>(result.hr));
    *enumerator = ObjectEnumerator::Create(std::move(result.objects), context);
    return log(*enumerator ? WBEM_S_NO_ERROR : WBEM_E_OUT_OF_MEMORY);
}

HRESULT Services::ExecQueryAsync(const BSTR language, const BSTR query, LONG flags, IWbemContext*,
                                 IWbemObjectSink* sink) {
    const std::string text = Utf8(query);
    // StartQuery has several early exits; keeping them apart lets this method write one log line
    // for whichever is taken.
    const HRESULT hr = StartQuery(language, text, sink);
    return Logged(QueryLine("ExecQueryAsync", requested_, flags, text, hr), hr);
}

// Checks run in a fixed order: null sink, refuseAsync fault, language, query text. The sink gains
// no reference and nothing is scheduled until they have passed. faults.execQuery plays no part
// here.
HRESULT Services::StartQuery(const BSTR language, const std::string& query,
                             IWbemObjectSink* sink) const {
    if (!sink) return WBEM_E_INVALID_PARAMETER;
    const Session& session = CurrentSession();
    const Fixture& fixture = *session.fixture();
    if (RefusesAsync(fixture, query)) return WBEM_E_FAILED;
    if (!IsWql(language)) return WBEM_E_INVALID_QUERY_TYPE;
    AsyncCall call;
    call.context = session.Context(ns_);
    // The objects are chosen now, not at delivery, so conditions on counters use the time of the
    // call.
    QueryResult result = RunQuery(fixture, ns_, query, call.context, session.SecondsSinceLoad());
    if (result.hr) return static_cast<HRESULT>(result.hr);
    call.sink = sink;
    call.objects = std::move(result.objects);
    call.batch = fixture.batch;
    call.delayMs = fixture.delayMs;
    // An unknown class does not fail the call itself: 0x80041010 travels here as the status for
    // the end of the delivery.
    call.status = static_cast<HRESULT>(result.asyncStatus);
    // The pending call needs its own reference, since the client may release the sink after this
    // method returns. It is taken before scheduling so that the sink is already held when the call
    // is handed over. On failure it is given back below, which keeps the count balanced.
    sink->AddRef();
    const HRESULT hr = ScheduleDelivery(call);
    if (FAILED(hr)) sink->Release();
    return hr;
}

HRESULT Services::CancelAsyncCall(IWbemObjectSink* sink) {
    // A sink for which CancelDeliveries reports false gives WBEM_E_NOT_FOUND, and the log shows
    // that code too.
    const HRESULT hr = CancelDeliveries(sink) ? WBEM_S_NO_ERROR : WBEM_E_NOT_FOUND;
    return Logged(NamespaceCallLine("CancelAsyncCall", requested_, hr), hr);
}

// The common ending of the methods below: it logs the call by name and returns the same code, so a
// test can see that a client used something not offered.
HRESULT Services::Unsupported(const char* call) const {
    return Logged(NamespaceCallLine(call, requested_, kNotSupported), kNotSupported);
}

HRESULT Services::OpenNamespace(const BSTR, LONG, IWbemContext*, IWbemServices** services,
                                IWbemCallResult** result) {
    // Called only to set the out pointer to null, and skipped inside when the client passed none.
    // The returned code is dropped because Unsupported returns the same one. The methods below
    // follow this pattern.
    NotSupported(services);
    NotSupported(result);
    return Unsupported("OpenNamespace");
}
HRESULT Services::QueryObjectSink(LONG, IWbemObjectSink** sink) {
    NotSupported(sink);
    return Unsupported("QueryObjectSink");
}
HRESULT Services::GetObject(const BSTR, LONG, IWbemContext*, IWbemClassObject** object,
                            IWbemCallResult** result) {
    NotSupported(object);
    NotSupported(result);
    return Unsupported("GetObject");
}
// Like the other unsupported asynchronous methods, this one leaves the sink alone: no reference is
// taken and no status is sent. The client learns of the refusal from the return code only.
HRESULT Services::GetObjectAsync(const BSTR, LONG, IWbemContext*, IWbemObjectSink*) {
    return Unsupported("GetObjectAsync");
}
HRESULT Services::PutClass(IWbemClassObject*, LONG, IWbemContext*, IWbemCallResult** result) {
    NotSupported(result);
    return Unsupported("PutClass");
}
HRESULT Services::PutClassAsync(IWbemClassObject*, LONG, IWbemContext*, IWbemObjectSink*) {
    return Unsupported("PutClassAsync");
}
HRESULT Services::DeleteClass(const BSTR, LONG, IWbemContext*, IWbemCallResult** result) {
    NotSupported(result);
    return Unsupported("DeleteClass");
}
HRESULT Services::DeleteClassAsync(const BSTR, LONG, IWbemContext*, IWbemObjectSink*) {
    return Unsupported("DeleteClassAsync");
}
HRESULT Services::CreateClassEnum(const BSTR, LONG, IWbemContext*,
                                  IEnumWbemClassObject** enumerator) {
    NotSupported(enumerator);
    return Unsupported("CreateClassEnum");
}
HRESULT Services::CreateClassEnumAsync(const BSTR, LONG, IWbemContext*, IWbemObjectSink*) {
    return Unsupported("CreateClassEnumAsync");
}
HRESULT Services::PutInstance(IWbemClassObject*, LONG, IWbemContext*, IWbemCallResult** result) {
    NotSupported(result);
    return Unsupported("PutInstance");
}
HRESULT Services::PutInstanceAsync(IWbemClassObject*, LONG, IWbemContext*, IWbemObjectSink*) {
    return Unsupported("PutInstanceAsync");
}
HRESULT Services::DeleteInstance(const BSTR, LONG, IWbemContext*, IWbemCallResult** result) {
    NotSupported(result);
    return Unsupported("DeleteInstance");
}
HRESULT Services::DeleteInstanceAsync(const BSTR, LONG, IWbemContext*, IWbemObjectSink*) {
    return Unsupported("DeleteInstanceAsync");
}
// Listing by class is refused even for classes the fixture has; their objects are reached through
// ExecQuery or ExecQueryAsync.
HRESULT Services::CreateInstanceEnum(const BSTR, LONG, IWbemContext*,
                                     IEnumWbemClassObject** enumerator) {
    NotSupported(enumerator);
    return Unsupported("CreateInstanceEnum");
}
HRESULT Services::CreateInstanceEnumAsync(const BSTR, LONG, IWbemContext*, IWbemObjectSink*) {
    return Unsupported("CreateInstanceEnumAsync");
}
HRESULT Services::ExecNotificationQuery(const BSTR, const BSTR, LONG, IWbemContext*,
                                        IEnumWbemClassObject** enumerator) {
    NotSupported(enumerator);
    return Unsupported("ExecNotificationQuery");
}
HRESULT Services::ExecNotificationQueryAsync(const BSTR, const BSTR, LONG, IWbemContext*,
                                             IWbemObjectSink*) {
    return Unsupported("ExecNotificationQueryAsync");
}
// Both out pointers are cleared before the refusal, so a client that releases them whatever the
// code finds null instead of an uninitialized value.
HRESULT Services::ExecMethod(const BSTR, const BSTR, LONG, IWbemContext*, IWbemClassObject*,
                             IWbemClassObject** out, IWbemCallResult** result) {
    NotSupported(out);
    NotSupported(result);
    return Unsupported("ExecMethod");
}
HRESULT Services::ExecMethodAsync(const BSTR, const BSTR, LONG, IWbemContext*, IWbemClassObject*,
                                  IWbemObjectSink*) {
    return Unsupported("ExecMethodAsync");
}

}  // namespace sim
