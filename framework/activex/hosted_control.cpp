/*
 * Creates an in-process ActiveX control, activates it inside a dialog and takes it apart again.
 * Create is a chain in which one HRESULT carries the first failure past the remaining steps:
 * object, site, state, events, activation, window. A failure ends in Destroy, which copes with a
 * half-built control and also serves the destructor and repeated creation. A property on the
 * control's window leads FromWindow back to its HostedControl.
 */
#include "framework/activex/hosted_control.h"

#include <new>

#include "framework/activex/control_site.h"
#include "framework/activex/event_sink.h"

using Microsoft::WRL::ComPtr;

namespace {

constexpr char kHostedControlProperty[] = "NimbelHostedControl";
constexpr LONG kHimetricPerInch = 2540;

// Copies the bytes into a stream that frees its own memory with its last reference; null means
// that some step failed.
ComPtr<IStream> StreamOf(const std::vector<uint8_t>& bytes) {
    ComPtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream))) return nullptr;
    ULONG written = 0;
    if (FAILED(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written)) ||
        written != bytes.size())
        return nullptr;
    // Writing leaves the position at the end, where the control would find nothing to read.
    const LARGE_INTEGER start{};
    if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) return nullptr;
    return stream;
}

// At 96 pixels per inch, a width of 75 pixels gives 75 * 2540 / 96, rounded to 1984.
SIZEL HimetricOf(const RECT& area) {
    SIZE resolution{96, 96};
    if (HDC screen = GetDC(nullptr)) {
        resolution = {GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY)};
        ReleaseDC(nullptr, screen);
    }
    return {MulDiv(area.right - area.left, kHimetricPerInch, resolution.cx),
            MulDiv(area.bottom - area.top, kHimetricPerInch, resolution.cy)};
}

// The control's outgoing events interface: its first connection point other than property notifications.
ComPtr<IConnectionPoint> EventsPoint(IOleObject* object, IID& iid) {
    ComPtr<IConnectionPointContainer> container;
    ComPtr<IEnumConnectionPoints> points;
    if (FAILED(object->QueryInterface(IID_PPV_ARGS(&container))) || FAILED(container->EnumConnectionPoints(&points)))
        return nullptr;
    ComPtr<IConnectionPoint> point;
    // Each round releases the previous point before fetching the next. The interface id is
    // meaningful only when a point is returned, since rejected points write it too.
    while (points->Next(1, point.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
        if (SUCCEEDED(point->GetConnectionInterface(&iid)) && !IsEqualIID(iid, IID_IPropertyNotifySink)) return point;
    }
    return nullptr;
}

}  // namespace

HostedControl::HostedControl() = default;

HostedControl::~HostedControl() {
    Destroy();
}

HRESULT HostedControl::Create(REFCLSID clsid, const Placement& placement, const std::vector<uint8_t>* state,
                              EventRoute route) {
    // Lets the same object be used again: an earlier control is let go first.
    Destroy();
    id = placement.id;
    HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&object));
    if (SUCCEEDED(hr)) {
        site.Attach(new (std::nothrow) ControlSite(placement.dialog, placement.area));
        hr = site ? S_OK : E_OUTOFMEMORY;
    }
    DWORD misc = 0;
    // A control that cannot report its status is treated as having no flags, and so gets its site
    // after loading.
    if (SUCCEEDED(hr) && FAILED(object->GetMiscStatus(DVASPECT_CONTENT, &misc))) misc = 0;
    // Most controls read their ambient properties while they load, so they want the site first.
    const bool siteFirst = (misc & OLEMISC_SETCLIENTSITEFIRST) != 0;
    if (SUCCEEDED(hr) && siteFirst) hr = object->SetClientSite(site.Get());
    if (SUCCEEDED(hr)) hr = Load(state, placement.area);
    if (SUCCEEDED(hr) && !siteFirst) hr = object->SetClientSite(site.Get());
    // Connected before activation, so events fired while the control activates already reach the
    // route.
    if (SUCCEEDED(hr)) hr = ConnectEvents(std::move(route));
    if (SUCCEEDED(hr))
        hr = object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site.Get(), 0, placement.dialog, &placement.area);
    ComPtr<IOleInPlaceObject> inPlace;
    if (SUCCEEDED(hr)) hr = object.As(&inPlace);
    // The window is asked for only now because a control need not have one before it is active in
    // place.
    if (SUCCEEDED(hr)) hr = inPlace->GetWindow(&window);
    if (SUCCEEDED(hr)) hr = object.As(&dispatch);
    if (FAILED(hr)) {
        Destroy();
        return hr;
    }
    // The site borrows this pointer without a reference, so Destroy has to clear it before the
    // object goes.
    site->SetControl(inPlace.Get());
    PlaceWindow(placement);
    return S_OK;
}

HRESULT HostedControl::Load(const std::vector<uint8_t>* state, const RECT& area) {
    ComPtr<IPersistStreamInit> persist;
    if (SUCCEEDED(object.As(&persist))) {
        // Saved state and InitNew exclude each other. After a load the function returns at once,
        // so the control keeps the extent it restored.
        if (state) {
            ComPtr<IStream> stream = StreamOf(*state);
            if (!stream) return E_OUTOFMEMORY;
            return persist->Load(stream.Get());
        }
        const HRESULT hr = persist->InitNew();
        if (FAILED(hr)) return hr;
    } else if (state) {
        // Saved state that cannot be delivered is a failure; without state, a control lacking this
        // interface is simply given its size.
        return E_NOINTERFACE;
    }
    SIZEL extent = HimetricOf(area);
    return object->SetExtent(DVASPECT_CONTENT, &extent);
}

HRESULT HostedControl::ConnectEvents(EventRoute route) {
    IID eventsIid{};
    eventsPoint = EventsPoint(object.Get(), eventsIid);
    // A control without events needs no sink.
    if (!eventsPoint) return S_OK;
    sink.Attach(new (std::nothrow) EventSink(eventsIid, std::move(route)));
    if (!sink) return E_OUTOFMEMORY;
    // The cookie is what Destroy needs to end the connection, and zero there means none was made.
    return eventsPoint->Advise(static_cast<IDispatch*>(sink.Get()), &eventsCookie);
}

// The dialog finds it by its id, and tabbing reaches it where the template placed it.
void HostedControl::PlaceWindow(const Placement& placement) {
    SetWindowLongPtrA(window, GWLP_ID, static_cast<LONG_PTR>(placement.id));
    // Only the tab stop and group bits come from the template; the control's other style bits stay
    // as it set them.
    const LONG_PTR kept = GetWindowLongPtrA(window, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_TABSTOP | WS_GROUP);
    SetWindowLongPtrA(window, GWL_STYLE, kept | (placement.style & (WS_TABSTOP | WS_GROUP)));
    // Changes the place among the siblings, and with it the tab order, but neither position nor
    // size, which activation has settled. The frame flag makes the changed style take effect.
    SetWindowPos(window, placement.insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (!(placement.style & WS_VISIBLE)) ShowWindow(window, SW_HIDE);
    if (placement.style & WS_DISABLED) EnableWindow(window, FALSE);
    SetPropA(window, kHostedControlProperty, this);
}

void HostedControl::Destroy() {
    // The window may already be gone, for instance together with its parent dialog.
    if (window && IsWindow(window)) RemovePropA(window, kHostedControlProperty);
    window = nullptr;
    // Comes before Unadvise and Close, so events fired during the shutdown reach no handler.
    if (sink) sink->Disconnect();
    // Failures while letting go change nothing for the dialog: every reference goes regardless.
    if (eventsPoint && eventsCookie) (void)eventsPoint->Unadvise(eventsCookie);
    eventsCookie = 0;
    if (site) site->SetControl(nullptr);
    // Control and site may hold references to each other; taking the site away breaks that circle
    // before the references are dropped.
    if (object) {
        (void)object->Close(OLECLOSE_NOSAVE);
        (void)object->SetClientSite(nullptr);
    }
    eventsPoint.Reset();
    sink.Reset();
    dispatch.Reset();
    object.Reset();
    site.Reset();
}

// Gives null for a window without the property, which is set at the end of a successful Create and
// removed by Destroy.
HostedControl* HostedControl::FromWindow(HWND window) {
    return window ? static_cast<HostedControl*>(GetPropA(window, kHostedControlProperty)) : nullptr;
}
