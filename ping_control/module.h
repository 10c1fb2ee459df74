#pragma once
// The library's own state: its module handle and the count of what keeps it loaded.
#include <windows.h>

#include "framework/system/com_object.h"

namespace ping_control {

HINSTANCE ModuleInstance();
// Live objects and server locks; DllCanUnloadNow answers S_OK at zero.
using ModuleUses = com::ModuleCount<struct PingControlModule>;

}  // namespace ping_control
