// Siting and in-place activation: IOleObject, IOleInPlaceObject and IOleControl.
#include "ping_control/ping_ctrl.h"

#include "ping_control/ping_interface.h"

using Microsoft::WRL::ComPtr;

namespace ping_control {
namespace {

// INSIDEOUT and ACTIVATEWHENVISIBLE ask the container to keep the control active whenever it is
// visible; SETCLIENTSITEFIRST asks for the site before Load or InitNew.
constexpr DWORD kMiscStatus = OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT |
                              OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST;

// Ambient properties are read through the site's IDispatch, which a container need not offer.
// False means that there is no usable value, and callers keep what they have.
bool AmbientProperty(IOleClientSite* site, DISPID id, VARTYPE type, VARIANT& value) {
    ComPtr<IDispatch> ambient;
    if (!site || FAILED(site->QueryInterface(IID_PPV_ARGS(&ambient)))) return false;
    DISPPARAMS none{};
    VARIANT read;
    VariantInit(&read);
    if (FAILED(ambient->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &read, nullptr,
                               nullptr)))
        return false;
    const bool converted = SUCCEEDED(VariantChangeType(&value, &read, 0, type));
    // The converted value is a separate copy, so the one read is cleared whether or not the
    // conversion worked.
    VariantClear(&read);
    return converted;
}

}  // namespace

void PingCtrl::ReadAmbientProperties() {
    VARIANT colour;
    VariantInit(&colour);
    if (!AmbientProperty(clientSite.Get(), DISPID_AMBIENT_BACKCOLOR, VT_I4, colour)) return;
    COLORREF translated = 0;
    // An OLE colour may be an index into the system colours: 0x8000000F is the button face. It is
    // turned into a real RGB value here, and until that succeeds the old background stays.
    if (FAILED(OleTranslateColor(static_cast<OLE_COLOR>(V_I4(&colour)), nullptr, &translated))) return;
    HWND shown = nullptr;
    {
        // Only the assignment needs the lock; the repaint is asked for after it is released.
        std::lock_guard<std::mutex> guard(lock);
        background = translated;
        shown = window;
    }
    if (shown) InvalidateRect(shown, nullptr, FALSE);
}

HRESULT PingCtrl::SetClientSite(IOleClientSite* site) {
    // Losing the site ends in-place activity, so the window goes while the container is still
    // there to be told. With a null site the ambient read below then finds nothing and returns.
    if (!site) InPlaceDeactivate();
    clientSite = site;
    ReadAmbientProperties();
    return S_OK;
}

HRESULT PingCtrl::GetClientSite(IOleClientSite** site) {
    if (!site) return E_POINTER;
    *site = clientSite.Get();
    // The caller receives its own reference and must release it; having no site yet is a success
    // with a null pointer.
    if (*site) (*site)->AddRef();
    return S_OK;
}

HRESULT PingCtrl::SetHostNames(LPCOLESTR, LPCOLESTR) {
    return S_OK;
}

// The window goes first, then the container's advise sinks hear of the closing, and event sinks
// are dropped last. The control itself stays usable: a later DoVerb can activate it again, as the
// client site is kept.
HRESULT PingCtrl::Close(DWORD) {
    InPlaceDeactivate();
    if (adviseHolder) adviseHolder->SendOnClose();
    events.UnadviseAll();
    return S_OK;
}

HRESULT PingCtrl::SetMoniker(DWORD, IMoniker*) {
    return E_NOTIMPL;
}

HRESULT PingCtrl::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    if (moniker) *moniker = nullptr;
    return E_NOTIMPL;
}

HRESULT PingCtrl::InitFromData(IDataObject*, BOOL, DWORD) {
    return E_NOTIMPL;
}

HRESULT PingCtrl::GetClipboardData(DWORD, IDataObject** data) {
    if (data) *data = nullptr;
    return E_NOTIMPL;
}

// The control has no user interface of its own to activate: every showing verb activates it in place.
HRESULT PingCtrl::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND, LPCRECT) {
    // A site passed with the verb is taken up only when none is set; it never replaces an existing
    // one.
    if (site && !clientSite) SetClientSite(site);
    switch (verb) {
    case OLEIVERB_PRIMARY: case OLEIVERB_SHOW: case OLEIVERB_INPLACEACTIVATE: case OLEIVERB_UIACTIVATE:
        return InPlaceActivate();
    case OLEIVERB_HIDE:
        // Hiding keeps the window and the in-place state, so a later show verb only has to make it
        // visible again.
        if (window) ShowWindow(window, SW_HIDE);
        return S_OK;
    default:
        // An unknown positive verb means the primary one.
        if (verb < 0) return E_NOTIMPL;
        // The result tells the container that the verb was unknown although the control was
        // activated.
        return SUCCEEDED(InPlaceActivate()) ? OLEOBJ_S_INVALIDVERB : E_FAIL;
    }
}

HRESULT PingCtrl::EnumVerbs(IEnumOLEVERB** verbs) {
    if (verbs) *verbs = nullptr;
    return OLEOBJ_E_NOVERBS;
}

HRESULT PingCtrl::Update() {
    return S_OK;
}

HRESULT PingCtrl::IsUpToDate() {
    return S_OK;
}

HRESULT PingCtrl::GetUserClassID(CLSID* clsid) {
    return GetClassID(clsid);
}

HRESULT PingCtrl::GetUserType(DWORD form, LPOLESTR* type) {
    // The display name is read from the class's registry entry, so it depends on the control being
    // registered.
    return OleRegGetUserType(ClassId(), form, type);
}

HRESULT PingCtrl::SetExtent(DWORD aspect, SIZEL* size) {
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (!size) return E_POINTER;
    if (size->cx < 0 || size->cy < 0) return E_INVALIDARG;
    // Setting the same size again does not make the control dirty, and a flag already set stays
    // set until a save, load or InitNew clears it.
    dirty = dirty || size->cx != extent.cx || size->cy != extent.cy;
    extent = *size;
    return S_OK;
}

HRESULT PingCtrl::GetExtent(DWORD aspect, SIZEL* size) {
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (!size) return E_POINTER;
    *size = extent;
    return S_OK;
}

HRESULT PingCtrl::Advise(IAdviseSink* sink, DWORD* connection) {
    // The holder keeps the list of sinks and their cookies. Without one nobody has connected,
    // which is why Unadvise can answer OLE_E_NOCONNECTION by itself.
    if (!adviseHolder) {
        const HRESULT hr = CreateOleAdviseHolder(&adviseHolder);
        if (FAILED(hr)) return hr;
    }
    return adviseHolder->Advise(sink, connection);
}

HRESULT PingCtrl::Unadvise(DWORD connection) {
    return adviseHolder ? adviseHolder->Unadvise(connection) : OLE_E_NOCONNECTION;
}

HRESULT PingCtrl::EnumAdvise(IEnumSTATDATA** advises) {
    if (!advises) return E_POINTER;
    *advises = nullptr;
    // No holder means no connections: success with a null enumerator.
    return adviseHolder ? adviseHolder->EnumAdvise(advises) : S_OK;
}

HRESULT PingCtrl::GetMiscStatus(DWORD, DWORD* status) {
    if (!status) return E_POINTER;
    *status = kMiscStatus;
    return S_OK;
}

HRESULT PingCtrl::SetColorScheme(LOGPALETTE*) {
    return E_NOTIMPL;
}

HRESULT PingCtrl::InPlaceActivate() {
    if (window) {
        // SW_SHOWNA shows the window without taking the activation from whatever the user is
        // working in.
        ShowWindow(window, SW_SHOWNA);
        return S_OK;
    }
    if (!clientSite) return E_UNEXPECTED;
    ComPtr<IOleInPlaceSite> site;
    HRESULT hr = clientSite.As(&site);
    if (FAILED(hr)) return hr;
    // The site answers S_FALSE for a refusal, which SUCCEEDED would let through, hence the
    // comparison with S_OK.
    if (site->CanInPlaceActivate() != S_OK) return E_FAIL;
    // From here on the site counts the control as active, so each failure below has to be balanced
    // by OnInPlaceDeactivate.
    hr = site->OnInPlaceActivate();
    if (FAILED(hr)) return hr;
    HWND parent = nullptr;
    ComPtr<IOleInPlaceFrame> frame;
    ComPtr<IOleInPlaceUIWindow> document;
    RECT position{};
    RECT clip{};
    OLEINPLACEFRAMEINFO frameInfo{};
    frameInfo.cb = sizeof frameInfo;
    hr = site->GetWindow(&parent);
    // The frame and document pointers are required outputs that go unused; the position is what
    // the window needs.
    if (SUCCEEDED(hr)) hr = site->GetWindowContext(&frame, &document, &position, &clip, &frameInfo);
    HWND created = SUCCEEDED(hr) ? CreateControlWindow(parent, position, *this) : nullptr;
    if (!created) {
        site->OnInPlaceDeactivate();
        // `hr` can still be a success when only the window failed; E_FAIL then stops the caller
        // from taking that for an activation.
        return FAILED(hr) ? hr : E_FAIL;
    }
    {
        // Published only when the window exists, so a ping finishing on another thread sees either
        // null or a complete window.
        std::lock_guard<std::mutex> guard(lock);
        window = created;
    }
    inPlaceSite = site;
    return S_OK;
}

HRESULT PingCtrl::GetWindow(HWND* shown) {
    if (!shown) return E_POINTER;
    *shown = window;
    return window ? S_OK : E_FAIL;
}

HRESULT PingCtrl::ContextSensitiveHelp(BOOL) {
    return E_NOTIMPL;
}

// Does nothing when the control is not active, so Close, SetClientSite and the destructor may each
// call it. DestroyWindow works only on the thread that created the window, so this belongs on the
// container's thread.
HRESULT PingCtrl::InPlaceDeactivate() {
    HWND destroyed = nullptr;
    {
        std::lock_guard<std::mutex> guard(lock);
        destroyed = window;
        // Cleared before the window is destroyed, so that Finish no longer picks up the handle and
        // a nested call finds nothing left to destroy.
        window = nullptr;
    }
    if (destroyed) DestroyWindow(destroyed);
    if (inPlaceSite) {
        inPlaceSite->OnInPlaceDeactivate();
        inPlaceSite.Reset();
    }
    return S_OK;
}

HRESULT PingCtrl::UIDeactivate() {
    return S_OK;
}

HRESULT PingCtrl::SetObjectRects(LPCRECT position, LPCRECT) {
    if (!position) return E_POINTER;
    // The rectangle holds edges, while MoveWindow takes a size: left 10 and right 110 give a width
    // of 100. The clip rectangle is ignored, and without a window there is nothing to move, as
    // activation asks the site for the position afresh.
    if (window)
        MoveWindow(window, position->left, position->top, position->right - position->left,
                   position->bottom - position->top, TRUE);
    return S_OK;
}

HRESULT PingCtrl::ReactivateAndUndo() {
    return INPLACE_E_NOTUNDOABLE;
}

HRESULT PingCtrl::GetControlInfo(CONTROLINFO* info) {
    if (!info) return E_POINTER;
    // No accelerators are offered, which leaves OnMnemonic with nothing to do.
    info->hAccel = nullptr;
    info->cAccel = 0;
    info->dwFlags = 0;
    return S_OK;
}

HRESULT PingCtrl::OnMnemonic(MSG*) {
    return S_OK;
}

HRESULT PingCtrl::OnAmbientPropertyChange(DISPID id) {
    // DISPID_UNKNOWN means that several ambient properties may have changed, so the colour is read
    // again then too.
    if (id == DISPID_AMBIENT_BACKCOLOR || id == DISPID_UNKNOWN) ReadAmbientProperties();
    return S_OK;
}

HRESULT PingCtrl::FreezeEvents(BOOL freeze) {
    events.Freeze(freeze != FALSE);
    return S_OK;
}

}  // namespace ping_control
