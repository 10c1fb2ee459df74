/*
 * Ties a wrapper to a hosted control by a cookie in the Global Interface Table. Attach registers
 * the control's IDispatch there, Call fetches it anew for each use, and Release revokes it. A
 * cookie of 0 means not attached, and calls then fail without reaching a control.
 */
#include "framework/activex/activex_control.h"

#include "framework/activex/control_container.h"
#include "framework/system/global_interface_table.h"
#include "framework/window/dialog.h"

using Microsoft::WRL::ComPtr;

ActiveXControl::~ActiveXControl() {
    Release();
}

void ActiveXControl::Attach(HWND window) {
    HostedControl* hosted = HostedControl::FromWindow(window);
    // An unattached wrapper ignores a window without a hosted control. An attached one goes on,
    // and so lets go of its old control.
    if (!hosted && !IsAttached()) return;
    Release();
    Control::Attach(window);
    ComPtr<IGlobalInterfaceTable> table = com::GlobalInterfaceTable();
    DWORD registered = 0;
    if (hosted && hosted->Dispatch() && table &&
        SUCCEEDED(table->RegisterInterfaceInGlobal(hosted->Dispatch(), IID_IDispatch, &registered)))
        cookie = registered;
}

bool ActiveXControl::CreateControl(REFCLSID clsid, const char* windowName, DWORD style, const RECT& area,
                                   HWND parent, UINT id) {
    Dialog* dialog = Dialog::FromHandle(parent);
    if (!dialog) return false;
    HostedControl::Placement placement;
    placement.dialog = parent;
    placement.id = id;
    placement.area = area;
    placement.style = style;
    HostedControl* hosted = dialog->Controls().Create(clsid, placement, nullptr);
    if (!hosted) return false;
    if (windowName) SetWindowTextA(hosted->Window(), windowName);
    Attach(hosted->Window());
    // Attach returns nothing and registration can fail, so the cookie decides.
    return IsAttached();
}

bool ActiveXControl::Call(DISPID id, WORD flags, VARIANT* argument, VARIANT* result) const {
    const DWORD registered = cookie.load();
    ComPtr<IGlobalInterfaceTable> table = registered ? com::GlobalInterfaceTable() : nullptr;
    ComPtr<IDispatch> control;
    if (!table || FAILED(table->GetInterfaceFromGlobal(registered, IID_PPV_ARGS(&control)))) return false;
    // Automation expects the new value of a property put as an argument named DISPID_PROPERTYPUT;
    // other calls pass no named argument.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{argument, flags == DISPATCH_PROPERTYPUT ? &named : nullptr, argument ? 1u : 0u,
                          flags == DISPATCH_PROPERTYPUT ? 1u : 0u};
    return SUCCEEDED(control->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters, result, nullptr, nullptr));
}

void ActiveXControl::Release() {
    // Taking the cookie and clearing it is one atomic step, so two calls cannot both revoke the
    // same registration.
    const DWORD registered = cookie.exchange(0);
    if (!registered) return;
    if (ComPtr<IGlobalInterfaceTable> table = com::GlobalInterfaceTable()) table->RevokeInterfaceFromGlobal(registered);
}
