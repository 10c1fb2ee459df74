#pragma once
// The wrapper of a hosted ActiveX control, attached to it like any control wrapper: by data
// exchange (`exchange.Bind(id, wrapper)`) once the dialog has made it from its template, or by
// CreateControl. Its calls work from any thread that has entered an apartment: the wrapper keeps the
// control in the Global Interface Table and takes the calling thread's view of it for every call
// (for a free-threaded control, the object itself; for another, a proxy to the dialog's thread).
// A call fails (false) while nothing is attached, for instance when the control could not be made.
#include <oaidl.h>
#include <wrl/client.h>

#include <atomic>
#include <string>

#include "framework/window/control.h"
#include "framework/activex/variant_value.h"

class ActiveXControl : public Control {
public:
    ActiveXControl() = default;
    ~ActiveXControl() override;
    ActiveXControl(const ActiveXControl&) = delete;
    ActiveXControl& operator=(const ActiveXControl&) = delete;

    // Attaches to the hosted control whose window this is, on the dialog's thread.
    void Attach(HWND window) override;
    bool IsAttached() const { return cookie.load() != 0; }

    // T is short, long, bool or std::string.
    template <class T>
    bool GetProperty(DISPID id, T& value) const {
        VARIANT result;
        VariantInit(&result);
        const bool read = Call(id, DISPATCH_PROPERTYGET, nullptr, &result) && ReadVariant(result, value);
        VariantClear(&result);
        return read;
    }
    template <class T>
    bool SetProperty(DISPID id, const T& value) const {
        VARIANT argument;
        if (!MakeVariant(value, argument)) return false;
        const bool done = Call(id, DISPATCH_PROPERTYPUT, &argument, nullptr);
        VariantClear(&argument);
        return done;
    }
    // A method without arguments; `result` gets its return value.
    template <class T>
    bool InvokeMethod(DISPID id, T& result) const {
        VARIANT returned;
        VariantInit(&returned);
        const bool done = Call(id, DISPATCH_METHOD, nullptr, &returned) && ReadVariant(returned, result);
        VariantClear(&returned);
        return done;
    }
    bool InvokeMethod(DISPID id) const { return Call(id, DISPATCH_METHOD, nullptr, nullptr); }

protected:
    // Makes the control of class `clsid` as child `id` of `parent`, a framework dialog whose window
    // exists, at `area` (client pixels), without saved state, and attaches to it.
    bool CreateControl(REFCLSID clsid, const char* windowName, DWORD style, const RECT& area, HWND parent, UINT id);

private:
    // One argument at most, as a property put passes it.
    bool Call(DISPID id, WORD flags, VARIANT* argument, VARIANT* result) const;
    void Release();

    std::atomic<DWORD> cookie{0};
};
