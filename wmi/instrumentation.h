#pragma once
// Talking to the instrumentation service: connecting a page to a namespace, synchronous and
// asynchronous WQL queries, and reading properties.
#include <windows.h>
#include <wbemcli.h>
#include <wrl/client.h>

#include <functional>
#include <optional>
#include <string>

#include "wmi/query_sink.h"

using Services = Microsoft::WRL::ComPtr<IWbemServices>;
using SinkReference = Microsoft::WRL::ComPtr<CQuerySink>;

// Reports failures in message boxes; a failed connection leaves `services` empty.
void ConnectToNamespace(const std::string& namespaceText, Services& services);

// Hands every result object to `visit`; false when the query could not be run.
bool RunQuery(IWbemServices* services, const std::string& wql,
              const std::function<void(IWbemClassObject*)>& visit);

// Starts the query through the page's receiver, creating it (the page's one reference) on first use.
// Returns the service's answer; without services nothing happens and the call counts as refused.
HRESULT StartAsyncQuery(IWbemServices* services, SinkReference& sink,
                        const CQuerySink::ResultHandler& handler, const std::string& wql);

// The property's value text; nothing when it cannot be read.
std::optional<std::string> PropertyText(IWbemClassObject* object, const wchar_t* name);

// Walks an object's properties in the order the service yields them. `visit` returns false to stop
// reading the object; names and values are released after each visit.
void ForEachProperty(IWbemClassObject* object, long flags,
                     const std::function<bool(BSTR name, VARIANT& value)>& visit);
