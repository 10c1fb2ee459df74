/*
 * Passes object creation to PingCtrl::Create and server locks to ModuleUses.
 */
#include "ping_control/class_factory.h"

#include "ping_control/ping_ctrl.h"

namespace ping_control {

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // The result is already null here, so a refused caller holds no stray pointer.
    if (outer) return CLASS_E_NOAGGREGATION;
    return PingCtrl::Create(iid, object);
}

HRESULT ClassFactory::LockServer(BOOL lock) {
    return ModuleUses::Lock(lock);
}

}  // namespace ping_control
