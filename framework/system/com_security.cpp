/*
 * Loads ole32 by its full system path and calls CoInitializeSecurity through a pointer found at
 * run time. A missing library or export counts as success.
 */
#include "framework/system/com_security.h"

#include <windows.h>
#include <objbase.h>

#include <cstdlib>

#include "framework/system/library_function.h"

namespace {

using InitializeSecurityFunction = HRESULT(WINAPI*)(PSECURITY_DESCRIPTOR, LONG, SOLE_AUTHENTICATION_SERVICE*,
                                                    void*, DWORD, DWORD, void*, DWORD, void*);

constexpr UINT kPathBytes = 260;
// Exactly the length of the library name: a path of up to 259 characters, these 10 and the
// terminator fill the 270 bytes.
constexpr UINT kSpareBytes = 10;
constexpr char kLibraryName[] = "\\ole32.dll";

// The system folder joined with the library name, in a buffer that grows for long system paths.
char* OleLibraryPath() {
    auto* path = static_cast<char*>(std::malloc(kPathBytes + kSpareBytes));
    if (!path) return nullptr;
    const UINT length = GetSystemDirectoryA(path, kPathBytes);
    // For a buffer too small the call returns the size needed, terminator included, so only the
    // name's bytes are added to it.
    if (length > kPathBytes) {
        std::free(path);
        path = static_cast<char*>(std::malloc(length + kSpareBytes));
        if (!path) return nullptr;
        GetSystemDirectoryA(path, length);
    }
    lstrcatA(path, kLibraryName);
    return path;
}

}  // namespace

bool InitializeSecurity() {
    char* path = OleLibraryPath();
    if (!path) return false;
    HMODULE library = LoadLibraryExA(path, nullptr, 0);
    std::free(path);
    if (!library) return true;

    auto initialize = LibraryFunction<InitializeSecurityFunction>(library, "CoInitializeSecurity");
    if (!initialize) {
        FreeLibrary(library);
        return true;
    }
    // COM accepts this once per process; a later call fails, and the result is then false.
    const HRESULT result = initialize(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_DEFAULT,
                                      RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE, nullptr);
    FreeLibrary(library);
    return SUCCEEDED(result);
}
