#pragma once
// Talking to the instrumentation service: connecting a page to a namespace, synchronous and
// asynchronous WQL queries, and reading properties.
#include <windows.h>
#include <wbemcli.h>
#include <wrl/client.h>

#include <functional>
#include <optional>
#include <string>

#include "framework/system/owner_thread_call.h"

// A page's connection to its namespace. Letting it go may wait for the service's own threads to
// finish delivering, so no work they hand over is waited for meanwhile (OwnerThreadCall).
class Services {
public:
    Services() = default;
    ~Services() { Reset(); }
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    IWbemServices* Get() const { return handle.Get(); }
    IWbemServices* operator->() const { return handle.Get(); }
    explicit operator bool() const { return handle != nullptr; }

    void Reset() {
        if (!handle) return;
        OwnerThreadCall::BlockingCall blocking;
        handle.Reset();
    }
    // Empty, for a call that fills it.
    IWbemServices** ReleaseAndGetAddressOf() {
        Reset();
        return handle.GetAddressOf();
    }

private:
    Microsoft::WRL::ComPtr<IWbemServices> handle;
};

// The query language of every query the program makes.
constexpr wchar_t kQueryLanguage[] = L"WQL";

enum class ConnectStatus {
    Connected,
    NoLocator,     // the service's locator cannot be created
    BadNamespace,  // the namespace is missing or the service does not answer
};

// Any earlier handle is released first; a failed connection leaves `services` empty, except that
// without a locator it stays as it was. Reports nothing: the caller tells the user. `result`, when
// given, receives the failing call's code (S_OK for a connection made).
ConnectStatus ConnectToNamespace(const std::string& namespaceText, Services& services, HRESULT* result = nullptr);

// What the user is told of a failed connection; null for a connection made.
const char* ConnectFailureText(ConnectStatus status);

// Hands every result object to `visit`; false when the query could not be run.
bool RunQuery(IWbemServices* services, const std::string& wql,
              const std::function<void(IWbemClassObject*)>& visit);

// The property's value text; nothing when it cannot be read.
std::optional<std::string> PropertyText(IWbemClassObject* object, const wchar_t* name);

// Walks an object's properties in the order the service yields them. `visit` returns false to stop
// reading the object; names and values are released after each visit.
void ForEachProperty(IWbemClassObject* object, long flags,
                     const std::function<bool(BSTR name, VARIANT& value)>& visit);
