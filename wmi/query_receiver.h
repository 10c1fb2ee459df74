#pragma once
// A page's hold on one receiver of asynchronous results. The receiver is made on first use with
// the handlers given here, so every query through it reaches them, and it is detached whenever
// the page lets it go or goes itself: a result that arrives later finds no page to write to.
#include <windows.h>
#include <wbemcli.h>
#include <wrl/client.h>

#include <string>

#include "wmi/query_sink.h"

class QueryReceiver {
public:
    QueryReceiver(CQuerySink::ResultHandler results, CQuerySink::CompletionHandler completed);
    ~QueryReceiver();
    QueryReceiver(const QueryReceiver&) = delete;
    QueryReceiver& operator=(const QueryReceiver&) = delete;

    // Starts the query and returns the service's answer at once. Without services nothing happens
    // and the call counts as refused.
    HRESULT StartAsyncQuery(IWbemServices* services, const std::string& wql);

    // Asks the service to end the receiver's calls (if there is a receiver), then lets it go.
    void Cancel(IWbemServices* services);
    // The receiver's calls are of no more use: those still in flight are cancelled, and it goes.
    void Abandon(IWbemServices* services);
    // Lets the receiver go without asking the service anything; the next query makes a new one.
    void Drop();

    CQuerySink* Get() const { return sink.Get(); }
    explicit operator bool() const { return sink != nullptr; }

private:
    CQuerySink::ResultHandler results;
    CQuerySink::CompletionHandler completed;
    Microsoft::WRL::ComPtr<CQuerySink> sink;
};
