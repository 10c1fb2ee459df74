#pragma once
#include <windows.h>

namespace ping_control {

// Writes the class key (InprocServer32 = this library's full path, ThreadingModel Both, Control)
// under HKLM\Software\Classes, or under HKCU\Software\Classes when the machine's key is refused.
// A machine registration removes this class's per-user key, which would otherwise shadow it.
// When the machine's class key already names this library (InprocServer32, ThreadingModel Both,
// Control), as the installed package writes it, nothing is written and only the per-user key goes.
HRESULT RegisterServer();
// Removes the class key from both places where present.
HRESULT UnregisterServer();

}  // namespace ping_control
