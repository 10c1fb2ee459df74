#include "wmi/query_receiver.h"

#include "wmi/instrumentation.h"
#include "framework/system/text_conversion.h"

QueryReceiver::QueryReceiver(CQuerySink::ResultHandler resultHandler, CQuerySink::CompletionHandler completionHandler)
    : results(std::move(resultHandler)), completed(std::move(completionHandler)) {}

QueryReceiver::~QueryReceiver() {
    Drop();
}

HRESULT QueryReceiver::StartAsyncQuery(IWbemServices* services, const std::string& wql) {
    if (!services) return WBEM_E_FAILED;
    if (!sink) sink = new CQuerySink(results, completed);
    const ScopedBstr language(kQueryLanguage);
    const ScopedBstr query(wql);
    // Announced first: a service that calls back on its own thread may end the call before
    // ExecQueryAsync returns.
    sink->CallStarting();
    const HRESULT accepted = services->ExecQueryAsync(language, query, 0, nullptr, sink.Get());
    if (FAILED(accepted)) sink->CallRefused();
    return accepted;
}

void QueryReceiver::Cancel(IWbemServices* services) {
    if (!sink) return;
    sink->Detach();
    if (services) {
        // The service may wait for its threads to finish delivering; none of them may wait for us.
        OwnerThreadCall::BlockingCall blocking;
        // The result is not examined: the calls end either way, and nothing arrives here any more.
        services->CancelAsyncCall(sink.Get());
    }
    sink.Reset();
}

void QueryReceiver::Abandon(IWbemServices* services) {
    if (sink && sink->CallsInFlight() > 0)
        Cancel(services);
    else
        Drop();
}

void QueryReceiver::Drop() {
    if (!sink) return;
    sink->Detach();
    sink.Reset();
}
