/*
 * Turns the typed PingControl calls into property and method calls by dispatch id on the hosted
 * control. Nothing is cached here, so each call goes through ActiveXControl.
 */
#include "pages/netcheck/pingctrl1.h"

#include "ping_control/ping_interface.h"

namespace {

// {7CB4FB26-9736-11D1-B60A-0000F875C53C}
constexpr CLSID kPingControlClass = {0x7cb4fb26, 0x9736, 0x11d1, {0xb6, 0x0a, 0x00, 0x00, 0xf8, 0x75, 0xc5, 0x3c}};

}  // namespace

bool CPingctrl1::Create(const char* windowName, DWORD style, const RECT& area, HWND parent, UINT id) {
    return CreateControl(kPingControlClass, windowName, style, area, parent, id);
}

bool CPingctrl1::SetRemoteHost(const std::string& host) {
    return SetProperty(ping_control::dispid::kRemoteHost, host);
}

bool CPingctrl1::SetLongProperty(long dispatchId, long value) {
    return SetProperty(dispatchId, value);
}

// The control's answer lands in a local and is dropped; the result tells only whether the call
// went through.
bool CPingctrl1::PingOnce() {
    short answered = 0;
    return InvokeMethod(ping_control::dispid::kPingOnce, answered);
}

// A failed read gives 0, which a caller cannot tell from a measured 0 ms.
long CPingctrl1::ResponseTime() {
    long time = 0;
    return GetProperty(ping_control::dispid::kResponseTime, time) ? time : 0;
}
