#pragma once
// CPingctrl1: the typed wrapper of the hosted ping control (ping_control/ping_interface.h has its
// contract). The page binds it to control 1065 of its template in its data exchange:
//     exchange.Bind(IDC_PING_CONTROL, pingControl);
// which attaches it once the dialog has made the control; until then, or when the control could not
// be made (Dialog::ControlCreated(IDC_PING_CONTROL) is false), every call fails and ResponseTime is 0.
//
// The ping worker calls it from its own thread, which must have entered an apartment (the
// multithreaded one: CoInitializeEx(nullptr, COINIT_MULTITHREADED)) for the worker's life. The
// control is free-threaded, so those calls reach it directly; its events come back to the page's
// thread as calls that run while that thread pumps messages. The page's thread must therefore wait
// for the worker only with a message-pumping wait (CoWaitForMultipleHandles or
// MsgWaitForMultipleObjects), never with WaitForSingleObject: the worker may be inside an event call
// to it.
#include <windows.h>

#include <string>

#include "framework/activex/activex_control.h"
#include "pages/netcheck/ping_control.h"

class CPingctrl1 : public ActiveXControl, public PingControl {
public:
    CPingctrl1() = default;
    ~CPingctrl1() override = default;

    // Makes the control by its class id as child `id` of the dialog `parent`, without saved state.
    virtual bool Create(const char* windowName, DWORD style, const RECT& area, HWND parent, UINT id);

    bool SetRemoteHost(const std::string& host) override;
    bool SetLongProperty(long dispatchId, long value) override;
    // True when the control took the request, whether it was answered or not.
    bool PingOnce() override;
    long ResponseTime() override;
};
