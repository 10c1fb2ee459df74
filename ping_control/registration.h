#pragma once
#include <windows.h>

namespace ping_control {

// Writes the class key (InprocServer32 = this library's full path, ThreadingModel Both, Control)
// under HKLM\Software\Classes, or under HKCU\Software\Classes when the machine's key is refused.
// A machine registration removes this class's per-user key, which would otherwise shadow it.
HRESULT RegisterServer();
// Removes the class key from both places where present.
HRESULT UnregisterServer();

}  // namespace ping_control
