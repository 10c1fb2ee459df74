#pragma once
// One ActiveX control hosted in a dialog: created by class id, given its saved state, sited,
// connected to an event sink, activated in place with its own child window, and destroyed.
#include <ocidl.h>
#include <wrl/client.h>

#include <cstdint>
#include <functional>
#include <vector>

class ControlSite;
class EventSink;

class HostedControl {
public:
    using EventRoute = std::function<bool(DISPID event, DISPPARAMS& parameters)>;

    struct Placement {
        HWND dialog = nullptr;
        UINT id = 0;
        RECT area{};  // the dialog's client pixels
        DWORD style = WS_VISIBLE | WS_TABSTOP;
        HWND insertAfter = HWND_BOTTOM;  // its place in the tab order
    };

    HostedControl();
    ~HostedControl();
    HostedControl(const HostedControl&) = delete;
    HostedControl& operator=(const HostedControl&) = delete;

    // `state` is the control's saved stream, or nullptr for a new control sized to its area.
    HRESULT Create(REFCLSID clsid, const Placement& placement, const std::vector<uint8_t>* state, EventRoute route);
    // Disconnects the events, closes the control and lets go of it and of its site.
    void Destroy();

    UINT Id() const { return id; }
    HWND Window() const { return window; }
    // On the dialog's thread only.
    IDispatch* Dispatch() const { return dispatch.Get(); }
    IOleObject* Object() const { return object.Get(); }

    // The hosted control whose in-place window this is, or nullptr.
    static HostedControl* FromWindow(HWND window);

private:
    HRESULT Load(const std::vector<uint8_t>* state, const RECT& area);
    HRESULT ConnectEvents(EventRoute route);
    void PlaceWindow(const Placement& placement);

    UINT id = 0;
    HWND window = nullptr;
    Microsoft::WRL::ComPtr<IOleObject> object;
    Microsoft::WRL::ComPtr<IDispatch> dispatch;
    Microsoft::WRL::ComPtr<ControlSite> site;
    Microsoft::WRL::ComPtr<EventSink> sink;
    Microsoft::WRL::ComPtr<IConnectionPoint> eventsPoint;
    DWORD eventsCookie = 0;
};
