// The library's COM server entry points.
#include <windows.h>

#include <new>

#include "ping_control/class_factory.h"
#include "ping_control/module.h"
#include "ping_control/ping_ctrl.h"
#include "ping_control/registration.h"

// COM asks here for the factory of one class. This library serves a single CLSID; a request for
// another one leaves *object null, since that is cleared before the check.
extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!IsEqualCLSID(clsid, ping_control::PingCtrl::ClassId())) return CLASS_E_CLASSNOTAVAILABLE;
    // A nothrow new keeps an allocation failure from leaving this C entry point as an exception.
    return com::HandOver(new (std::nothrow) ping_control::ClassFactory, iid, object);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
    return ping_control::ModuleUses::CanUnloadNow();
}

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
    return ping_control::RegisterServer();
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
    return ping_control::UnregisterServer();
}
