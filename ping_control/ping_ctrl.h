/*
 * Declares a single COM object that plays every role a container expects of a control. The
 * container sites it, loads or initialises it, activates it through DoVerb, which creates the
 * window, and finally closes it. Clients meanwhile set properties and ping through IDispatch and
 * hear the outcome through the connection point. The free-threaded marshaler gives other
 * apartments in the process a direct pointer, so calls run on the caller's own thread. That is why
 * the fields fall into two groups: those guarded by the mutex, and siting state that relies on the
 * container keeping to one thread.
 */
#pragma once
// The ping control object: automation, events, persistence and what a container needs to site,
// activate and draw it. The contract is in ping_interface.h.
#include <ocidl.h>
#include <olectl.h>
#include <wrl/client.h>

#include <mutex>
#include <string>

#include "ping_control/control_window.h"
#include "ping_control/event_source.h"
#include "ping_control/module.h"

namespace ping_control {

// Not aggregatable; it aggregates the free-threaded marshaler.
class PingCtrl final : public com::Object<PingCtrl, ModuleUses, IDispatch, IConnectionPointContainer,
                                          IPersistStreamInit, IOleObject, IOleInPlaceObject, IViewObject2,
                                          IOleControl>,
                       private Picture {
public:
    // {17797109-DC2B-40E1-B671-1EF5B24FBE34}, the dispatch interface.
    static constexpr IID kInterfaceId = {0x17797109, 0xdc2b, 0x40e1, {0xb6, 0x71, 0x1e, 0xf5, 0xb2, 0x4f, 0xbe, 0x34}};
    // A row with an explicit id answers that id with the named interface's pointer. This works for
    // IPersist, IOleWindow and IViewObject because each is a base of the interface that stands in
    // for it, and for the control's own dispatch interface because it adds no methods to
    // IDispatch. An interface added to the base list needs a row here too.
    static constexpr Row kInterfaces[] = {
        As<IDispatch>(),          As<IDispatch>(kInterfaceId),
        As<IConnectionPointContainer>(),
        As<IPersistStreamInit>(), As<IPersistStreamInit>(IID_IPersist),
        As<IOleObject>(),
        As<IOleInPlaceObject>(),  As<IOleInPlaceObject>(IID_IOleWindow),
        As<IViewObject2>(),       As<IViewObject2>(IID_IViewObject),
        As<IOleControl>(),
        Aggregated(IID_IMarshal),
    };

    static HRESULT Create(REFIID iid, void** object);
    static const CLSID& ClassId();

    // Lends the marshaler without adding a reference; it stands behind the Aggregated row above.
    IUnknown* AggregatedObject() const { return marshaler.Get(); }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    // `exception` is never filled in: failures come back as plain results, such as
    // CTL_E_INVALIDPROPERTYVALUE for a value out of range.
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

    // IConnectionPointContainer
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** points) override;
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

    // IPersistStreamInit
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override;
    // Tells only of a changed extent; a new host or timeout does not count, as neither is saved.
    HRESULT STDMETHODCALLTYPE IsDirty() override;
    HRESULT STDMETHODCALLTYPE Load(IStream* stream) override;
    HRESULT STDMETHODCALLTYPE Save(IStream* stream, BOOL clearDirty) override;
    HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) override;
    HRESULT STDMETHODCALLTYPE InitNew() override;

    // IOleObject
    HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* site) override;
    HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** site) override;
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR application, LPCOLESTR document) override;
    // `saveOption` is ignored: a container that wants the state kept must call Save first.
    HRESULT STDMETHODCALLTYPE Close(DWORD saveOption) override;
    HRESULT STDMETHODCALLTYPE SetMoniker(DWORD which, IMoniker* moniker) override;
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) override;
    HRESULT STDMETHODCALLTYPE InitFromData(IDataObject* data, BOOL creation, DWORD reserved) override;
    HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD reserved, IDataObject** data) override;
    // Only the verb and the site are used. The window's parent and place come from the in-place
    // site, not from `parent` and `position`.
    HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG message, IOleClientSite* site, LONG index, HWND parent,
                                     LPCRECT position) override;
    HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB** verbs) override;
    HRESULT STDMETHODCALLTYPE Update() override;
    HRESULT STDMETHODCALLTYPE IsUpToDate() override;
    HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* clsid) override;
    HRESULT STDMETHODCALLTYPE GetUserType(DWORD form, LPOLESTR* type) override;
    HRESULT STDMETHODCALLTYPE SetExtent(DWORD aspect, SIZEL* size) override;
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, SIZEL* size) override;
    // For OLE notices such as closing. Event sinks connect through the connection point instead,
    // and the two kinds of cookie are not interchangeable.
    HRESULT STDMETHODCALLTYPE Advise(IAdviseSink* sink, DWORD* connection) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD connection) override;
    HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA** advises) override;
    HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD aspect, DWORD* status) override;
    HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE* palette) override;

    // IOleWindow, IOleInPlaceObject
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL enter) override;
    HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override;
    HRESULT STDMETHODCALLTYPE UIDeactivate() override;
    HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT position, LPCRECT clip) override;
    HRESULT STDMETHODCALLTYPE ReactivateAndUndo() override;

    // IViewObject, IViewObject2
    HRESULT STDMETHODCALLTYPE Draw(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* device,
                                   HDC targetDevice, HDC dc, LPCRECTL bounds, LPCRECTL metafileBounds,
                                   BOOL(STDMETHODCALLTYPE* keepGoing)(ULONG_PTR), ULONG_PTR keepGoingArgument) override;
    HRESULT STDMETHODCALLTYPE GetColorSet(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* device,
                                          HDC targetDevice, LOGPALETTE** colours) override;
    HRESULT STDMETHODCALLTYPE Freeze(DWORD aspect, LONG index, void* aspectInfo, DWORD* freeze) override;
    HRESULT STDMETHODCALLTYPE Unfreeze(DWORD freeze) override;
    HRESULT STDMETHODCALLTYPE SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) override;
    HRESULT STDMETHODCALLTYPE GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) override;
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, LONG index, DVTARGETDEVICE* device, LPSIZEL size) override;

    // IOleControl
    HRESULT STDMETHODCALLTYPE GetControlInfo(CONTROLINFO* info) override;
    HRESULT STDMETHODCALLTYPE OnMnemonic(MSG* message) override;
    HRESULT STDMETHODCALLTYPE OnAmbientPropertyChange(DISPID id) override;
    HRESULT STDMETHODCALLTYPE FreezeEvents(BOOL freeze) override;

private:
    // Constructor and destructor are private, so outside code can neither put a control on the
    // stack nor delete one; the base class needs this access to end its life by reference count.
    friend Object;
    PingCtrl();
    ~PingCtrl();

    // The Picture side, through which the control's own window paints. The longer overload above
    // serves a container that draws the control itself.
    void Draw(HDC dc, const RECT& bounds, bool fillBackground) override;

    // `result` must come in empty: its type is overwritten without clearing, so an old string
    // would leak.
    HRESULT GetProperty(DISPID id, VARIANT& result);
    HRESULT PutProperty(DISPID id, const VARIANT& value);
    // Returns 1 for a reply and 0 when the attempts have run out, having fired the event by then.
    short PingOnce();
    void Finish(long responseTime, PictureState state);
    void FireTimedOut(unsigned long status, const char* description);
    void FireReplied(long milliseconds);

    // May be called repeatedly: with a window present it just shows it.
    HRESULT InPlaceActivate();
    void ReadAmbientProperties();

    // An aggregated object does not count its reference to the outer one, so holding it here makes
    // no cycle.
    Microsoft::WRL::ComPtr<IUnknown> marshaler;
    // A member, not a separate object: sinks still connected are dropped when the control is
    // destroyed.
    EventSource events;

    // Properties and the last result: read and written from any thread.
    std::mutex lock;
    std::wstring remoteHost;
    // Changed only to values that IsValidTimeout accepts; PingOnce multiplies it by 1000 without a
    // further check.
    long timeoutSeconds;
    long attempts;
    // Clients can read this but not set it; Finish writes it after the last attempt.
    long responseTime = 0;
    PictureState pictureState = PictureState::Idle;
    // Null unless active in place. Activation and deactivation write it under the lock because
    // Finish reads it from other threads; the siting methods run on the thread that writes it and
    // read it directly.
    HWND window = nullptr;
    COLORREF background;

    // Siting state: used on the container's thread only.
    SIZEL extent;
    bool dirty = false;
    Microsoft::WRL::ComPtr<IOleClientSite> clientSite;
    // Set only once activation has fully succeeded, and cleared after the site has been told of
    // the deactivation.
    Microsoft::WRL::ComPtr<IOleInPlaceSite> inPlaceSite;
    // Created by the first Advise, so it stays null for containers that never ask for notices.
    Microsoft::WRL::ComPtr<IOleAdviseHolder> adviseHolder;
    // A view object has one advise sink at a time, so a single pointer is enough where the OLE
    // notices need a holder.
    Microsoft::WRL::ComPtr<IAdviseSink> viewSink;
    DWORD viewAspects = 0;
    DWORD viewFlags = 0;
};

}  // namespace ping_control
