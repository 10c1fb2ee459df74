/*
 * Each call takes a load reference that is not released here.
 */
#include "framework/system/system_library.h"

HMODULE SystemLibrary(const char* name) {
    return LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}
