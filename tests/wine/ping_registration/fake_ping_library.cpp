// Stand-ins for ping.ocx, one per build kind:
//   NIMBEL_FAKE_NO_ENTRY   exports no registration entry point;
//   NIMBEL_FAKE_FAILING    its entry points fail with SELFREG_E_CLASS;
//   NIMBEL_FAKE_WORKING    its entry points succeed and name themselves in NIMBEL_ENTRY_CALLED;
//   NIMBEL_FAKE_PLANTED    the one planted in the current directory: loading it sets NIMBEL_PLANTED_LOADED.
#include <windows.h>
#include <olectl.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
#ifdef NIMBEL_FAKE_PLANTED
    if (reason == DLL_PROCESS_ATTACH) SetEnvironmentVariableA("NIMBEL_PLANTED_LOADED", "1");
#else
    (void)reason;
#endif
    return TRUE;
}

#ifndef NIMBEL_FAKE_NO_ENTRY
namespace {
HRESULT Entered(const char* name) {
#ifdef NIMBEL_FAKE_FAILING
    (void)name;
    return SELFREG_E_CLASS;
#else
    SetEnvironmentVariableA("NIMBEL_ENTRY_CALLED", name);
    return S_OK;
#endif
}
}  // namespace

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllRegisterServer() {
    return Entered("DllRegisterServer");
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllUnregisterServer() {
    return Entered("DllUnregisterServer");
}
#endif
