#include "app/nimbel2_dlg_auto_proxy.h"

#include <new>

#include "app/automation_ids.h"
#include "app/nimbel2_dlg.h"
#include "framework/window/application.h"

CNimbel2DlgAutoProxy::CNimbel2DlgAutoProxy() {
    Application* application = Application::Current();
    if (!application) return;
    application->LockApp();
    window = dynamic_cast<CNimbel2Dlg*>(application->MainWindow());
    if (!window) return;
    // Only one proxy is linked at a time: the one it takes over from stands for no window any more,
    // so no proxy is left pointing at a window that is gone.
    if (window->autoProxy) window->autoProxy->window = nullptr;
    window->autoProxy = this;
}

CNimbel2DlgAutoProxy::~CNimbel2DlgAutoProxy() {
    if (window && window->autoProxy == this) window->autoProxy = nullptr;
    if (Application* application = Application::Current()) application->UnlockApp();
}

HRESULT CNimbel2DlgAutoProxy::Create(REFIID iid, void** object) {
    return com::HandOver(new (std::nothrow) CNimbel2DlgAutoProxy, iid, object);
}

HRESULT CNimbel2DlgAutoProxy::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    return DISP_E_MEMBERNOTFOUND;
}

CNimbel2DlgAutoProxyFactory::CNimbel2DlgAutoProxyFactory()
    : AutomationFactory(ProxyClassId, "CNimbel2DlgAutoProxy", kProxyProgId, true, &CNimbel2DlgAutoProxy::Create) {}
