#pragma once
// An event sink of the ping control that records every event with its arguments and thread.
#include <windows.h>
#include <oaidl.h>
#include <wrl/client.h>

#include <mutex>
#include <string>
#include <vector>

#include "framework/system/com_object.h"
#include "tests/wine/support/ping_library.h"

struct RecordedEvent {
    DISPID id = 0;
    // In the event's parameter order, with each value as text.
    std::vector<VARTYPE> types;
    std::vector<std::string> values;
    DWORD thread = 0;
};

class RecordingSink final : public com::Object<RecordingSink, com::NoModuleCount, IDispatch> {
public:
    static constexpr Row kInterfaces[] = {As<IDispatch>(), As<IDispatch>(kPingEventsIid)};

    static Microsoft::WRL::ComPtr<RecordingSink> Create();

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*,
                                     UINT*) override;

    std::vector<RecordedEvent> Events() const;
    size_t Count() const;

private:
    friend Object;
    RecordingSink() : Object(com::InitialCount::None) {}
    ~RecordingSink() = default;

    mutable std::mutex lock;
    std::vector<RecordedEvent> events;
};

// Connects `sink` to the control's events; 0 on failure.
DWORD ConnectEvents(IUnknown* control, IUnknown* sink);
HRESULT DisconnectEvents(IUnknown* control, DWORD cookie);
