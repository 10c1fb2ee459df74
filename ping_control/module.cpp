#include "ping_control/module.h"

#include "ping_control/control_window.h"

namespace ping_control {
namespace {
HINSTANCE moduleInstance = nullptr;
}  // namespace

HINSTANCE ModuleInstance() {
    return moduleInstance;
}

}  // namespace ping_control

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        ping_control::moduleInstance = instance;
        DisableThreadLibraryCalls(instance);
    }
    // A library loaded again may sit at another address: its window class must not outlive it.
    if (reason == DLL_PROCESS_DETACH && !reserved) ping_control::UnregisterControlWindowClass();
    return TRUE;
}
