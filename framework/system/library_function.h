#pragma once
// A function of a loaded library by its exported name, typed as the caller declares it; null when the
// library does not export it.
#include <windows.h>

template <class Function>
Function LibraryFunction(HMODULE library, const char* name) {
    // Through void*: a FARPROC does not convert to another function pointer type without a warning.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}
