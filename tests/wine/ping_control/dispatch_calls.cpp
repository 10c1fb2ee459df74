/*
 * Wraps IDispatch::Invoke in typed helpers for the tests. Property writes pass through
 * PutProperty; reads and the PingOnce call pass through Get, which insists on the exact result
 * type. The typed readers leave the caller's value untouched on failure.
 */
#include "tests/wine/ping_control/dispatch_calls.h"

namespace {

// On success the caller owns `value` and must clear it if it holds a string; on failure it is
// never written. The type is compared and not converted, so a VT_I2 result where VT_I4 is asked
// for becomes DISP_E_TYPEMISMATCH.
HRESULT Get(IDispatch* control, DISPID id, WORD flags, VARTYPE type, VARIANT& value) {
    DISPPARAMS none{};
    VARIANT result;
    VariantInit(&result);
    HRESULT hr = control->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &none, &result, nullptr, nullptr);
    if (SUCCEEDED(hr) && V_VT(&result) != type) hr = DISP_E_TYPEMISMATCH;
    if (SUCCEEDED(hr))
        value = result;
    else
        VariantClear(&result);
    return hr;
}

}  // namespace

HRESULT PutProperty(IDispatch* control, DISPID id, const VARIANT& value) {
    // A shallow copy, made because DISPPARAMS wants a non-const argument; any string in it still
    // belongs to the caller.
    VARIANT argument = value;
    // Automation requires the new value of a property put to be a named argument with this id.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{&argument, &named, 1, 1};
    UINT argumentError = 0;
    return control->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &parameters, nullptr, nullptr,
                           &argumentError);
}

HRESULT PutLong(IDispatch* control, DISPID id, long value) {
    VARIANT argument;
    V_VT(&argument) = VT_I4;
    V_I4(&argument) = value;
    return PutProperty(control, id, argument);
}

HRESULT PutText(IDispatch* control, DISPID id, const wchar_t* text) {
    VARIANT argument;
    V_VT(&argument) = VT_BSTR;
    V_BSTR(&argument) = SysAllocString(text);
    const HRESULT hr = PutProperty(control, id, argument);
    VariantClear(&argument);
    return hr;
}

HRESULT GetLong(IDispatch* control, DISPID id, long& value) {
    VARIANT result;
    const HRESULT hr = Get(control, id, DISPATCH_PROPERTYGET, VT_I4, result);
    if (SUCCEEDED(hr)) value = V_I4(&result);
    return hr;
}

HRESULT GetText(IDispatch* control, DISPID id, std::wstring& value) {
    VARIANT result;
    const HRESULT hr = Get(control, id, DISPATCH_PROPERTYGET, VT_BSTR, result);
    if (SUCCEEDED(hr)) {
        // Copies by the BSTR's stored length, so embedded null characters survive.
        value.assign(V_BSTR(&result), SysStringLen(V_BSTR(&result)));
        VariantClear(&result);
    }
    return hr;
}

HRESULT CallPingOnce(IDispatch* control, short& answered) {
    VARIANT result;
    const HRESULT hr = Get(control, 7, DISPATCH_METHOD, VT_I2, result);
    if (SUCCEEDED(hr)) answered = V_I2(&result);
    return hr;
}
