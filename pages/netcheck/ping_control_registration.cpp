#include "pages/netcheck/ping_control_registration.h"

#include <windows.h>

#include <string>

#include "framework/window/message_box.h"
#include "framework/system/beside_program.h"

namespace {

constexpr wchar_t kLibraryName[] = L"ping.ocx";

std::wstring ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

int RegisterPingControlLibrary(bool unregister) {
    const char* entryName = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    SetErrorMode(SEM_FAILCRITICALERRORS);
    const std::wstring path = PathBesideProgram(ProgramPath(), kLibraryName);
    if (path.empty()) return 1;
    // The altered search path lets the library's own dependencies come from its folder too.
    HMODULE library = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!library) return 1;
    using EntryPoint = HRESULT(STDAPICALLTYPE*)();
    auto entryPoint = reinterpret_cast<EntryPoint>(reinterpret_cast<void*>(GetProcAddress(library, entryName)));
    if (!entryPoint) {
        ShowMessage("Could get entry point.");
        FreeLibrary(library);
        return 1;
    }
    if (FAILED(entryPoint())) {
        ShowMessage("Failed to access entry point.");
        FreeLibrary(library);
        return 1;
    }
    FreeLibrary(library);
    return 0;
}
