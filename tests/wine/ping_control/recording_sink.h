#pragma once
// An event sink of the ping control that records every event with its arguments and thread.
#include <windows.h>
#include <oaidl.h>
#include <wrl/client.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

struct RecordedEvent {
    DISPID id = 0;
    // In the event's parameter order, with each value as text.
    std::vector<VARTYPE> types;
    std::vector<std::string> values;
    DWORD thread = 0;
};

// COM interfaces have no destructor; nothing is deleted through one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class RecordingSink final : public IDispatch {
public:
    static Microsoft::WRL::ComPtr<RecordingSink> Create();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*,
                                     UINT*) override;

    std::vector<RecordedEvent> Events() const;
    size_t Count() const;
    LONG References() const { return refs; }

private:
    RecordingSink() = default;
    ~RecordingSink() = default;

    std::atomic<LONG> refs{0};
    mutable std::mutex lock;
    std::vector<RecordedEvent> events;
};
#pragma GCC diagnostic pop

// Connects `sink` to the control's events; 0 on failure.
DWORD ConnectEvents(IUnknown* control, IUnknown* sink);
HRESULT DisconnectEvents(IUnknown* control, DWORD cookie);
