#include "tests/wine/support/ping_library.h"

// {7CB4FB26-9736-11D1-B60A-0000F875C53C}
const CLSID kPingControlClass = {0x7cb4fb26, 0x9736, 0x11d1, {0xb6, 0x0a, 0x00, 0x00, 0xf8, 0x75, 0xc5, 0x3c}};
// {C02BE8C6-563B-4C5C-B521-73870395B9A8}
const IID kPingEventsIid = {0xc02be8c6, 0x563b, 0x4c5c, {0xb5, 0x21, 0x73, 0x87, 0x03, 0x95, 0xb9, 0xa8}};

PingLibrary::PingLibrary() : module(LoadLibraryW(Path().c_str())) {}

PingLibrary::~PingLibrary() {
    if (module) FreeLibrary(module);
}

std::wstring PingLibrary::Path() {
    std::wstring path;
    for (const char* c = NIMBEL_PING_OCX; *c; ++c) path += static_cast<wchar_t>(*c == '/' ? '\\' : *c);
    // The build names it by its Unix path; Wine shows the root of that file system as drive Z:.
    if (!path.empty() && path[0] == L'\\') path = L"Z:" + path;
    return path;
}

HRESULT PingLibrary::Call(const char* entryPoint) const {
    using EntryPoint = HRESULT(STDAPICALLTYPE*)();
    auto call = module ? reinterpret_cast<EntryPoint>(reinterpret_cast<void*>(GetProcAddress(module, entryPoint)))
                       : nullptr;
    return call ? call() : E_FAIL;
}
