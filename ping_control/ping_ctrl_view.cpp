// Drawing: the in-place window's picture and IViewObject2 for a container that draws the control.
#include "ping_control/ping_ctrl.h"

namespace ping_control {

// State and colour are copied together under the lock, and the drawing starts after its release,
// so painting never holds up a thread that needs the lock.
void PingCtrl::Draw(HDC dc, const RECT& bounds, bool fillBackground) {
    PictureState state;
    COLORREF colour;
    {
        std::lock_guard<std::mutex> guard(lock);
        state = pictureState;
        colour = background;
    }
    DrawPingPicture(dc, bounds, state, fillBackground ? &colour : nullptr);
}

HRESULT PingCtrl::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds, LPCRECTL,
                       BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) {
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (!dc || !bounds) return E_INVALIDARG;
    // The interface passes a RECTL, a type distinct from RECT, so the edges are copied one by one.
    const RECT area{bounds->left, bounds->top, bounds->right, bounds->bottom};
    // A container that draws the control itself gets the whole picture, in the ambient background.
    Draw(dc, area, true);
    return S_OK;
}

HRESULT PingCtrl::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** colours) {
    // The null palette together with S_FALSE tells the container that there is no colour set, and
    // it gets nothing to free.
    if (colours) *colours = nullptr;
    return S_FALSE;
}

HRESULT PingCtrl::Freeze(DWORD, LONG, void*, DWORD* freeze) {
    if (freeze) *freeze = 0;
    return E_NOTIMPL;
}

HRESULT PingCtrl::Unfreeze(DWORD) {
    // Freeze gives out no token, so whatever value arrives here cannot name a freeze in force.
    return OLE_E_NOCONNECTION;
}

HRESULT PingCtrl::SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) {
    // One view connection is held at a time: a later call replaces the earlier sink, and a null
    // sink ends the connection.
    viewAspects = aspects;
    viewFlags = flags;
    viewSink = sink;
    return S_OK;
}

HRESULT PingCtrl::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) {
    if (aspects) *aspects = viewAspects;
    if (flags) *flags = viewFlags;
    if (sink) {
        *sink = viewSink.Get();
        // The caller receives its own reference and must release it; with no sink connected it
        // gets null.
        if (*sink) (*sink)->AddRef();
    }
    return S_OK;
}

HRESULT PingCtrl::GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, LPSIZEL size) {
    return GetExtent(aspect, size);
}

}  // namespace ping_control
