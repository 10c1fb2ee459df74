#pragma once
// The process's Global Interface Table, through which an interface reaches other apartments.
// Header-only, for ping.ocx as for the program.
#include <objbase.h>
#include <wrl/client.h>

namespace com {

// Null when COM cannot give it (no apartment on this thread).
inline Microsoft::WRL::ComPtr<IGlobalInterfaceTable> GlobalInterfaceTable() {
    Microsoft::WRL::ComPtr<IGlobalInterfaceTable> table;
    if (FAILED(CoCreateInstance(CLSID_StdGlobalInterfaceTable, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&table))))
        return nullptr;
    return table;
}

}  // namespace com
