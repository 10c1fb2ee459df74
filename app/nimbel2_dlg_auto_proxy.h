#pragma once
// The automation object that stands for the main window. Its dispatch interface has no method and no
// property; its factory is never registered, so no client of a running program can reach it.
#include <windows.h>

#include "app/automation_ids.h"
#include "framework/activex/automation_factory.h"
#include "framework/activex/nameless_dispatch.h"
#include "framework/system/com_object.h"

class CNimbel2Dlg;

class CNimbel2DlgAutoProxy final : public com::Object<CNimbel2DlgAutoProxy, com::NoModuleCount, NamelessDispatch> {
public:
    static constexpr Row kInterfaces[] = {As<IDispatch>(), As<IDispatch>(ProxyDispatchId)};

    // Takes the application lock and links itself with the application's main window.
    CNimbel2DlgAutoProxy();

    // No member: every call is answered DISP_E_MEMBERNOTFOUND.
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

    static HRESULT Create(REFIID iid, void** object);

    // The window it stands for; cleared by the window when the window goes first.
    CNimbel2Dlg* window = nullptr;

private:
    friend Object;
    // Unlinks itself from the window and releases the application lock.
    ~CNimbel2DlgAutoProxy();
};

// Several proxies may exist; the program never registers this factory.
class CNimbel2DlgAutoProxyFactory : public AutomationFactory {
public:
    CNimbel2DlgAutoProxyFactory();
};
