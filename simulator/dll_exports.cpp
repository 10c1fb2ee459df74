// The DLL's entry points: the COM server pair and the live-object count for tests.
#include <wbemcli.h>
#include <windows.h>

#include "simulator/async_delivery.h"
#include "simulator/class_factory.h"
#include "simulator/live_objects.h"
#include "simulator/locator.h"
#include "simulator/mof_compiler.h"

namespace {

// {4590F811-1D3A-11D0-891F-00AA004B2E24}, the instrumentation service's locator.
constexpr CLSID kLocatorClass = {
    0x4590f811, 0x1d3a, 0x11d0, {0x89, 0x1f, 0x00, 0xaa, 0x00, 0x4b, 0x2e, 0x24}};
// {6DAF9757-2E37-11D2-AEC9-00C04FB68820}, its MOF compiler.
constexpr CLSID kMofCompilerClass = {
    0x6daf9757, 0x2e37, 0x11d2, {0xae, 0xc9, 0x00, 0xc0, 0x4f, 0xb6, 0x88, 0x20}};

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    // A library loaded again may sit at another address: its window class must not outlive it.
    if (reason == DLL_PROCESS_DETACH && !reserved) sim::UnregisterDeliveryWindowClass();
    return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    sim::ClassFactory::Creator creator = nullptr;
    if (IsEqualCLSID(clsid, kLocatorClass)) creator = sim::Locator::Create;
    if (IsEqualCLSID(clsid, kMofCompilerClass)) creator = sim::MofCompiler::Create;
    if (!creator) return CLASS_E_CLASSNOTAVAILABLE;
    return com::HandOver(sim::ClassFactory::Create(creator), iid, object);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
    return sim::LiveObjects::CanUnloadNow();
}

extern "C" LONG WINAPI SimLiveObjectCount() {
    return sim::LiveObjects::Count();
}
