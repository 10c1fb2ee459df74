#pragma once
// The automation object that stands for the main window. Its dispatch interface has no method and no
// property; its factory is never registered, so no client of a running program can reach it.
#include <windows.h>

#include <atomic>

#include "framework/activex/automation_factory.h"
#include "framework/activex/nameless_dispatch.h"

class CNimbel2Dlg;

class CNimbel2DlgAutoProxy final : public NamelessDispatch {
public:
    // Takes the application lock and links itself with the application's main window.
    CNimbel2DlgAutoProxy();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    // The last release deletes the object.
    ULONG STDMETHODCALLTYPE Release() override;

    // No member: every call is answered DISP_E_MEMBERNOTFOUND.
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

    static HRESULT Create(REFIID iid, void** object);

    // The window it stands for; cleared by the window when the window goes first.
    CNimbel2Dlg* window = nullptr;

private:
    // Unlinks itself from the window and releases the application lock.
    ~CNimbel2DlgAutoProxy();

    std::atomic<ULONG> references{1};
};

// Several proxies may exist; the program never registers this factory.
class CNimbel2DlgAutoProxyFactory : public AutomationFactory {
public:
    CNimbel2DlgAutoProxyFactory();
};
