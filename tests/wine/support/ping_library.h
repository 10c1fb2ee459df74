#pragma once
// This build's ping.ocx, loaded by its full path, with its entry points.
#include <windows.h>

#include <string>

extern const CLSID kPingControlClass;
extern const IID kPingEventsIid;

class PingLibrary {
public:
    PingLibrary();
    ~PingLibrary();
    PingLibrary(const PingLibrary&) = delete;
    PingLibrary& operator=(const PingLibrary&) = delete;

    // The Windows form of the library's path, as its registration writes it.
    static std::wstring Path();

    bool Loaded() const { return module != nullptr; }
    HRESULT Register() const { return Call("DllRegisterServer"); }
    HRESULT Unregister() const { return Call("DllUnregisterServer"); }
    HRESULT CanUnloadNow() const { return Call("DllCanUnloadNow"); }

private:
    HRESULT Call(const char* entryPoint) const;

    HMODULE module;
};
