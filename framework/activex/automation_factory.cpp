/*
 * Makes objects through the creator function given at construction and passes server locks to the
 * current application; with no application, a lock request succeeds without doing anything.
 */
#include "framework/activex/automation_factory.h"

#include "framework/window/application.h"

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
