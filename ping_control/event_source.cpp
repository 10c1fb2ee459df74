/*
 * Carries a control's events to the sinks that containers have connected. Advise registers a sink
 * in the process-wide Global Interface Table and keeps just the cookie, which doubles as the
 * caller's connection cookie; Fire trades each cookie for a pointer that works on its own thread.
 * The cookie list and the freeze count share one mutex. It is held while they are read or changed,
 * not while a sink is called or revoked, so a handler may itself connect, disconnect or freeze.
 */
#include "ping_control/event_source.h"

#include <olectl.h>
#include <wrl/client.h>

#include <algorithm>

#include "framework/system/global_interface_table.h"

using Microsoft::WRL::ComPtr;

namespace ping_control {
namespace {

// Callers first take the cookies off the shared list and then come here without the lock: revoking
// can release a sink's last reference and so run foreign code.
void Revoke(const std::vector<DWORD>& cookies) {
    if (cookies.empty()) return;
    ComPtr<IGlobalInterfaceTable> table = com::GlobalInterfaceTable();
    if (!table) return;
    for (DWORD cookie : cookies) table->RevokeInterfaceFromGlobal(cookie);
}

}  // namespace

EventSource::EventSource(IUnknown& ownerObject, IConnectionPointContainer& pointContainer, REFIID eventInterface)
    : PartObject(ownerObject), container(pointContainer), eventsIid(eventInterface) {}

EventSource::~EventSource() {
    UnadviseAll();
}

HRESULT EventSource::GetConnectionInterface(IID* iid) {
    if (!iid) return E_POINTER;
    *iid = eventsIid;
    return S_OK;
}

HRESULT EventSource::GetConnectionPointContainer(IConnectionPointContainer** out) {
    if (!out) return E_POINTER;
    *out = &container;
    container.AddRef();
    return S_OK;
}

// The sink must speak the events interface; the table keeps its IDispatch, whose marshaling every
// system provides without a type library.
HRESULT EventSource::Advise(IUnknown* sink, DWORD* cookie) {
    if (!cookie) return E_POINTER;
    *cookie = 0;
    if (!sink) return E_POINTER;
    ComPtr<IUnknown> events;
    ComPtr<IDispatch> dispatch;
    if (FAILED(sink->QueryInterface(eventsIid, reinterpret_cast<void**>(events.GetAddressOf()))) ||
        FAILED(sink->QueryInterface(IID_PPV_ARGS(&dispatch))))
        return CONNECT_E_CANNOTCONNECT;
    ComPtr<IGlobalInterfaceTable> table = com::GlobalInterfaceTable();
    if (!table) return E_UNEXPECTED;
    DWORD registered = 0;
    const HRESULT hr = table->RegisterInterfaceInGlobal(dispatch.Get(), IID_IDispatch, &registered);
    if (FAILED(hr)) return hr;
    std::lock_guard<std::mutex> guard(lock);
    cookies.push_back(registered);
    *cookie = registered;
    return S_OK;
}

HRESULT EventSource::Unadvise(DWORD cookie) {
    {
        // Erasing under the lock settles who revokes. Of two racing calls with one cookie, the
        // second gets CONNECT_E_NOCONNECTION, and a table cookie that was not handed out here is
        // refused too.
        std::lock_guard<std::mutex> guard(lock);
        const auto found = std::find(cookies.begin(), cookies.end(), cookie);
        if (found == cookies.end()) return CONNECT_E_NOCONNECTION;
        cookies.erase(found);
    }
    Revoke({cookie});
    return S_OK;
}

HRESULT EventSource::EnumConnections(IEnumConnections** connections) {
    if (!connections) return E_POINTER;
    *connections = nullptr;
    return E_NOTIMPL;
}

void EventSource::Fire(DISPID event, VARIANT* arguments, UINT count) {
    std::vector<DWORD> targets;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (frozen > 0) return;
        // The copy keeps the loop valid when a handler changes the list; a sink that connects
        // after this point misses the event.
        targets = cookies;
    }
    if (targets.empty()) return;
    ComPtr<IGlobalInterfaceTable> table = com::GlobalInterfaceTable();
    if (!table) return;
    DISPPARAMS parameters{arguments, nullptr, count, 0};
    for (DWORD cookie : targets) {
        ComPtr<IDispatch> sink;
        // A sink revoked meanwhile is simply gone.
        if (FAILED(table->GetInterfaceFromGlobal(cookie, IID_PPV_ARGS(&sink)))) continue;
        // What a sink does with an event is its own business; the others still get it.
        (void)sink->Invoke(event, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, nullptr, nullptr,
                     nullptr);
    }
}

void EventSource::Freeze(bool freeze) {
    std::lock_guard<std::mutex> guard(lock);
    // Freezes nest: after two Freeze(true) calls it takes two Freeze(false) calls to let events
    // through. A surplus Freeze(false) leaves the count at 0, not -1, so it can't cancel a later
    // freeze.
    frozen += freeze ? 1 : (frozen > 0 ? -1 : 0);
}

void EventSource::UnadviseAll() {
    std::vector<DWORD> dropped;
    {
        std::lock_guard<std::mutex> guard(lock);
        dropped.swap(cookies);
    }
    Revoke(dropped);
}

}  // namespace ping_control
