#include "ping_control/class_factory.h"

#include "ping_control/module.h"
#include "ping_control/ping_ctrl.h"

namespace ping_control {

ClassFactory::ClassFactory() {
    AddModuleUse();
}

ClassFactory::~ClassFactory() {
    RemoveModuleUse();
}

HRESULT ClassFactory::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
        *out = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG ClassFactory::AddRef() {
    return InterlockedIncrement(&refs);
}

ULONG ClassFactory::Release() {
    const LONG left = InterlockedDecrement(&refs);
    if (left == 0) delete this;
    return left;
}

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return PingCtrl::Create(iid, object);
}

HRESULT ClassFactory::LockServer(BOOL lock) {
    if (lock)
        AddModuleUse();
    else
        RemoveModuleUse();
    return S_OK;
}

}  // namespace ping_control
