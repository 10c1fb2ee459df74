/*
 * Converts between narrow text and UTF-16, asking for the size with a first call and filling the
 * result with a second. MakeBstr works by explicit length, so embedded NULs survive, while
 * NarrowText stops at the first one.
 */
#include "wmi/text_conversion.h"

#include <cstdlib>
#include <new>

#include "wmi/variant_text.h"

BSTR MakeBstr(const std::string& text) {
    const int length = static_cast<int>(text.size());
    // MultiByteToWideChar treats a zero length as an error, so empty text skips it and becomes an
    // allocated BSTR of no units.
    const int units = length ? MultiByteToWideChar(CP_THREAD_ACP, 0, text.data(), length, nullptr, 0) : 0;
    BSTR bstr = SysAllocStringLen(nullptr, static_cast<UINT>(units));
    if (!bstr) throw std::bad_alloc();
    if (units) MultiByteToWideChar(CP_THREAD_ACP, 0, text.data(), length, bstr, units);
    return bstr;
}

ScopedBstr::ScopedBstr(const wchar_t* text) : bstr(SysAllocString(text)) {
    if (!bstr) throw std::bad_alloc();
}

std::string NarrowText(const wchar_t* text) {
    if (!text || !*text) return {};
    const int bytes = WideCharToMultiByte(CP_THREAD_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1) return {};
    std::string narrow(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_THREAD_ACP, 0, text, -1, narrow.data(), bytes, nullptr, nullptr);
    // The count includes the terminating NUL: "abc" gives 4 bytes and is cut to 3.
    narrow.resize(static_cast<size_t>(bytes) - 1);
    return narrow;
}

std::string TakeValueText(VARIANT& value) {
    wchar_t* text = nullptr;
    VariantToText(&value, &text);
    std::string narrow = NarrowText(text);
    std::free(text);
    VariantClear(&value);
    return narrow;
}
