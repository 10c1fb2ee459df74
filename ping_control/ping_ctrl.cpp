/*
 * Runs the control's automation side: properties, the ping itself and the events that report it.
 * Invoke checks the call's flags and argument count, then hands it to PingOnce, PutProperty or
 * GetProperty. PingOnce copies the settings under the lock, sends without it, stores the outcome
 * through Finish and fires the matching event last. Since calls may come in on several threads,
 * the properties and the last result are touched only while the mutex is held, and the mutex is
 * released before any event goes out.
 */
#include "ping_control/ping_ctrl.h"

#include <new>
#include <string>

#include "echo/echo_request.h"
#include "ping_control/ping_interface.h"
#include "ping_control/ping_rules.h"
#include "ping_control/point_enumerator.h"
#include "ping_control/saved_state.h"

using Microsoft::WRL::ComPtr;

namespace ping_control {
namespace {

// {7CB4FB26-9736-11D1-B60A-0000F875C53C}
constexpr CLSID kClassId = {0x7cb4fb26, 0x9736, 0x11d1, {0xb6, 0x0a, 0x00, 0x00, 0xf8, 0x75, 0xc5, 0x3c}};
// {C02BE8C6-563B-4C5C-B521-73870395B9A8}, the outgoing events interface.
constexpr IID kEventsIid = {0xc02be8c6, 0x563b, 0x4c5c, {0xb5, 0x21, 0x73, 0x87, 0x03, 0x95, 0xb9, 0xa8}};

// Each character outside ASCII becomes '?' instead of being cut to its low byte: U+0150 would
// otherwise turn into 0x50, a plain 'P', and could match a member it does not name. A null name
// gives an empty string.
std::string NarrowName(const OLECHAR* name) {
    std::string text;
    for (; name && *name; ++name) text += *name < 0x80 ? static_cast<char>(*name) : '?';
    return text;
}

// The value of a property put: one argument, named DISPID_PROPERTYPUT by a conforming caller.
HRESULT PutArgument(const DISPPARAMS* parameters, VARTYPE type, VARIANT& value, UINT* argumentError) {
    if (!parameters || parameters->cArgs != 1) return DISP_E_BADPARAMCOUNT;
    // An unnamed argument is accepted as well; a second name, or one other than
    // DISPID_PROPERTYPUT, is not.
    if (parameters->cNamedArgs > 1 ||
        (parameters->cNamedArgs == 1 && parameters->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT))
        return DISP_E_PARAMNOTFOUND;
    // This converts as well as copies, so the string "4" will do for a numeric property. A BSTR
    // made here belongs to `value`, which the caller must clear.
    if (FAILED(VariantChangeType(&value, &parameters->rgvarg[0], 0, type))) {
        if (argumentError) *argumentError = 0;
        return DISP_E_TYPEMISMATCH;
    }
    return S_OK;
}

}  // namespace

HRESULT PingCtrl::Create(REFIID iid, void** object) {
    auto* control = new (std::nothrow) PingCtrl;
    if (!control) return E_OUTOFMEMORY;
    // The control inherits IUnknown through several interfaces, so the cast picks one of them as
    // the marshaler's outer object. This comes before the hand-over so that no client ever holds a
    // control without its marshaler.
    const HRESULT hr = CoCreateFreeThreadedMarshaler(static_cast<IDispatch*>(control), &control->marshaler);
    if (FAILED(hr)) {
        control->Release();
        return hr;
    }
    return com::HandOver(control, iid, object);
}

const CLSID& PingCtrl::ClassId() {
    return kClassId;
}

// The background is only a starting value: SetClientSite replaces it when the container offers an
// ambient colour.
PingCtrl::PingCtrl()
    : events(*static_cast<IDispatch*>(this), *this, kEventsIid),
      timeoutSeconds(kDefaultTimeoutSeconds),
      attempts(kDefaultAttempts),
      background(GetSysColor(COLOR_BTNFACE)),
      extent{kDefaultExtentHimetric, kDefaultExtentHimetric} {}

PingCtrl::~PingCtrl() {
    // A container may release the control without closing it. The window paints through this
    // object, so it has to go before the members do.
    InPlaceDeactivate();
}

// A count of zero tells callers that there is no type information, so they must go by
// GetIDsOfNames; GetTypeInfo accordingly refuses every index.
HRESULT PingCtrl::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT PingCtrl::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (!info) return E_POINTER;
    *info = nullptr;
    return DISP_E_BADINDEX;
}

HRESULT PingCtrl::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (!IsEqualIID(iid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    if (!names || !ids || count == 0) return E_INVALIDARG;
    ids[0] = DispatchIdOfName(NarrowName(names[0]));
    // No member takes named arguments.
    for (UINT i = 1; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    // Names after the first would be argument names. Asking for a known member plus one argument
    // gives its id, then DISPID_UNKNOWN, and the call as a whole reports DISP_E_UNKNOWNNAME.
    return ids[0] != DISPID_UNKNOWN && count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT PingCtrl::Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                         EXCEPINFO*, UINT* argumentError) {
    if (!IsEqualIID(iid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    const UINT argumentCount = parameters ? parameters->cArgs : 0;
    // Handled ahead of the property branches, so a put or get aimed at this id ends here with
    // DISP_E_MEMBERNOTFOUND.
    if (id == dispid::kPingOnce) {
        if (!(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
        if (argumentCount != 0) return DISP_E_BADPARAMCOUNT;
        const short answered = PingOnce();
        if (result) {
            VariantInit(result);
            V_VT(result) = VT_I2;
            V_I2(result) = answered;
        }
        return S_OK;
    }
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        VARIANT value;
        VariantInit(&value);
        // The id chooses the type that PutProperty will read without checking again. Unknown ids
        // fall under VT_I4 and are refused there.
        const VARTYPE type = id == dispid::kRemoteHost ? VT_BSTR : VT_I4;
        HRESULT hr = PutArgument(parameters, type, value, argumentError);
        if (SUCCEEDED(hr)) hr = PutProperty(id, value);
        VariantClear(&value);
        return hr;
    }
    // Some automation clients set both the get and the method flag when they read a property, so
    // either one is enough.
    if (flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD)) {
        if (argumentCount != 0) return DISP_E_BADPARAMCOUNT;
        VARIANT value;
        VariantInit(&value);
        const HRESULT hr = GetProperty(id, value);
        // The plain copy gives the caller ownership of a BSTR, so `value` is cleared only when
        // nobody takes it.
        if (SUCCEEDED(hr) && result)
            *result = value;
        else
            VariantClear(&value);
        return hr;
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT PingCtrl::GetProperty(DISPID id, VARIANT& value) {
    std::lock_guard<std::mutex> guard(lock);
    V_VT(&value) = VT_I4;
    switch (id) {
    case dispid::kResponseTime: V_I4(&value) = responseTime; return S_OK;
    case dispid::kTimeout: V_I4(&value) = timeoutSeconds; return S_OK;
    case dispid::kAttempts: V_I4(&value) = attempts; return S_OK;
    case dispid::kRemoteHost:
        V_VT(&value) = VT_BSTR;
        // Passing the length keeps the whole string even if it holds a null character, where
        // SysAllocString would stop.
        V_BSTR(&value) = SysAllocStringLen(remoteHost.data(), static_cast<UINT>(remoteHost.size()));
        return V_BSTR(&value) ? S_OK : E_OUTOFMEMORY;
    default:
        // The type was set to VT_I4 in advance; an unknown id must not leave a number type without
        // a number.
        V_VT(&value) = VT_EMPTY;
        return DISP_E_MEMBERNOTFOUND;
    }
}

// Expects `value` in the type that Invoke converted it to. A refused value leaves the old one in
// place. No put marks the control dirty, because Save does not write these properties.
HRESULT PingCtrl::PutProperty(DISPID id, const VARIANT& value) {
    std::lock_guard<std::mutex> guard(lock);
    switch (id) {
    case dispid::kResponseTime:
        return CTL_E_SETNOTSUPPORTED;
    case dispid::kTimeout:
        if (!IsValidTimeout(V_I4(&value))) return CTL_E_INVALIDPROPERTYVALUE;
        timeoutSeconds = V_I4(&value);
        return S_OK;
    case dispid::kAttempts:
        if (!IsValidAttempts(V_I4(&value))) return CTL_E_INVALIDPROPERTYVALUE;
        attempts = V_I4(&value);
        return S_OK;
    case dispid::kRemoteHost: {
        // A null BSTR is a legal empty string: its length is 0, and the assignment below then
        // needs some non-null pointer to copy nothing from.
        const UINT length = SysStringLen(V_BSTR(&value));
        if (!IsValidHostLength(length)) return CTL_E_INVALIDPROPERTYVALUE;
        remoteHost.assign(V_BSTR(&value) ? V_BSTR(&value) : L"", length);
        return S_OK;
    }
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

// Runs on the caller's thread, which may be a worker's; the events go out from here.
short PingCtrl::PingOnce() {
    std::wstring host;
    long timeout = 0;
    long tries = 0;
    {
        // The settings are copied once, so a put during a ping does not wait for the network and
        // takes effect with the next call.
        std::lock_guard<std::mutex> guard(lock);
        host = remoteHost;
        timeout = timeoutSeconds;
        tries = attempts;
    }
    const EchoTarget target = ResolveEchoTarget(host);
    // The loop has no limit of its own: it ends when EventAfterAttempt answers Replied or
    // TimedOut.
    for (long attempt = 1;; ++attempt) {
        // The property is in seconds and the request takes milliseconds: 4 becomes 4000.
        const EchoResult result = SendEcho(target, static_cast<unsigned long>(timeout) * 1000);
        const long time = ResponseTimeAfter(result.outcome, result.roundTripMs, timeout);
        switch (EventAfterAttempt(result.outcome, attempt, tries)) {
        case AttemptEvent::Replied:
            // The result is stored before the event goes out, so a handler that reads the response
            // time gets this ping's value.
            Finish(time, PictureState::Replied);
            FireReplied(time);
            return 1;
        case AttemptEvent::TimedOut:
            Finish(time, PictureState::NoReply);
            FireTimedOut(result.status, EchoOutcomeDescription(result.outcome));
            return 0;
        case AttemptEvent::Notice:
            // The break leaves just the switch; the next attempt follows.
            events.Fire(event::kPingTimeoutNotice, nullptr, 0);
            break;
        }
    }
}

void PingCtrl::Finish(long time, PictureState state) {
    HWND shown = nullptr;
    {
        // Time and picture change under one lock, so they always belong to the same ping. The
        // handle is copied so that the repaint request is made without the lock.
        std::lock_guard<std::mutex> guard(lock);
        responseTime = time;
        pictureState = state;
        shown = window;
    }
    // Safe from any thread: the window's own thread repaints it.
    if (shown) InvalidateRect(shown, nullptr, FALSE);
}

void PingCtrl::FireTimedOut(unsigned long status, const char* description) {
    std::wstring text;
    for (const char* c = description; *c; ++c) text += static_cast<wchar_t>(*c);
    // Arguments are stored last to first: the handler receives the status, then the text.
    VARIANT arguments[2];
    V_VT(&arguments[0]) = VT_BSTR;
    V_BSTR(&arguments[0]) = SysAllocString(text.c_str());
    V_VT(&arguments[1]) = VT_I2;
    V_I2(&arguments[1]) = StatusAsShort(status);
    events.Fire(event::kPingTimedOut, arguments, 2);
    // Only the string owns memory; sinks get it on loan for the length of the call.
    VariantClear(&arguments[0]);
}

void PingCtrl::FireReplied(long milliseconds) {
    VARIANT argument;
    V_VT(&argument) = VT_I4;
    V_I4(&argument) = milliseconds;
    events.Fire(event::kPingReplied, &argument, 1);
}

HRESULT PingCtrl::EnumConnectionPoints(IEnumConnectionPoints** points) {
    if (!points) return E_POINTER;
    *points = new (std::nothrow) PointEnumerator(&events, 0);
    return *points ? S_OK : E_OUTOFMEMORY;
}

HRESULT PingCtrl::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
    if (!point) return E_POINTER;
    *point = nullptr;
    if (!IsEqualIID(iid, kEventsIid)) return CONNECT_E_NOCONNECTION;
    *point = &events;
    events.AddRef();
    return S_OK;
}

}  // namespace ping_control
