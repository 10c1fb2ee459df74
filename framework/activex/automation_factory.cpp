#include "framework/activex/automation_factory.h"

#include "framework/window/application.h"

HRESULT AutomationFactory::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT AutomationFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return create(iid, object);
}

HRESULT AutomationFactory::LockServer(BOOL lock) {
    Application* application = Application::Current();
    if (!application) return S_OK;
    if (lock)
        application->LockApp();
    else
        application->UnlockApp();
    return S_OK;
}
