#pragma once
// A library of the system folder, loaded when it is first asked for and never from anywhere else. A
// program that loads at its start only what its first screen needs starts sooner: each library it
// imports is loaded and initialised before its first line runs, whether a command needs it or not.
#include <windows.h>

#include "framework/system/library_function.h"

// Null when the system has no such library. The library stays loaded for the process's life.
HMODULE SystemLibrary(const char* name);

// A function of such a library, typed as the caller declares it; null when either is missing.
template <class Function>
Function SystemLibraryFunction(const char* library, const char* name) {
    HMODULE module = SystemLibrary(library);
    return module ? LibraryFunction<Function>(module, name) : nullptr;
}
