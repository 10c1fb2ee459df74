#pragma once
// The library's own state: its module handle and the count of what keeps it loaded.
#include <windows.h>

namespace ping_control {

HINSTANCE ModuleInstance();
// Live objects and server locks; DllCanUnloadNow answers S_OK at zero.
void AddModuleUse();
void RemoveModuleUse();
LONG ModuleUseCount();

}  // namespace ping_control
