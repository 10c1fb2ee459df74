/*
 * Loads the control library from beside the program, calls the one export that registers or
 * unregisters it, and turns the outcome into 0 or 1. Each exit after a successful load frees the
 * library again.
 */
#include "pages/netcheck/ping_control_registration.h"

#include <windows.h>

#include <string>

#include "framework/system/library_function.h"
#include "framework/system/program_file.h"
#include "framework/window/message_box.h"

namespace {

constexpr wchar_t kLibraryName[] = L"ping.ocx";

}  // namespace

int RegisterPingControlLibrary(bool unregister) {
    const char* entryName = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    // Applies to the whole process: a failed load returns null here instead of raising a system
    // error box.
    SetErrorMode(SEM_FAILCRITICALERRORS);
    const std::wstring path = FileBesideThisProgram(kLibraryName);
    if (path.empty()) return 1;
    // The altered search path lets the library's own dependencies come from its folder too.
    HMODULE library = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!library) return 1;
    using EntryPoint = HRESULT(STDAPICALLTYPE*)();
    auto entryPoint = LibraryFunction<EntryPoint>(library, entryName);
    if (!entryPoint) {
        ShowMessage("Could get entry point.");
        FreeLibrary(library);
        return 1;
    }
    // FAILED tests for negative codes, so S_FALSE counts as success.
    if (FAILED(entryPoint())) {
        ShowMessage("Failed to access entry point.");
        FreeLibrary(library);
        return 1;
    }
    FreeLibrary(library);
    return 0;
}
