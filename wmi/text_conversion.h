#pragma once
// The program's texts are narrow, in the ANSI code page of the thread's locale; they become UTF-16 only at
// the instrumentation boundary.
#include <windows.h>
#include <oaidl.h>

#include <string>

// A new BSTR of the narrow text; throws std::bad_alloc when it cannot be made.
BSTR MakeBstr(const std::string& text);
std::string NarrowText(const wchar_t* text);
// The value's text as callers use it: converted, a missing text made empty, the UTF-16 text freed and
// the value cleared.
std::string TakeValueText(VARIANT& value);

// A BSTR that lives for one call.
class ScopedBstr {
public:
    explicit ScopedBstr(const std::string& text) : bstr(MakeBstr(text)) {}
    explicit ScopedBstr(const wchar_t* text);
    ~ScopedBstr() { SysFreeString(bstr); }
    ScopedBstr(const ScopedBstr&) = delete;
    ScopedBstr& operator=(const ScopedBstr&) = delete;
    operator BSTR() const { return bstr; }

private:
    BSTR bstr;
};
