/*
 * Converts text by way of UTF-16: two sized helpers wrap the Windows calls, and the named
 * functions choose the code page and chain them, so ANSI to UTF-8 and back each take two steps.
 * Both helpers ask for the needed size first, then fill a string of exactly that size. Lengths are
 * passed explicitly, so no terminator is counted and embedded nulls survive.
 */
#include "framework/system/text_conversion.h"

#include <cwchar>
#include <new>

std::wstring WideFromCodePage(UINT codePage, const char* text, std::size_t length) {
    // The Windows call treats a zero length as an error, so empty text returns early.
    if (length == 0) return {};
    const int bytes = static_cast<int>(length);
    const int units = MultiByteToWideChar(codePage, 0, text, bytes, nullptr, 0);
    if (units <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(codePage, 0, text, bytes, wide.data(), units);
    return wide;
}

std::string CodePageFromWide(UINT codePage, const wchar_t* text, std::size_t length) {
    if (length == 0) return {};
    const int units = static_cast<int>(length);
    const int bytes = WideCharToMultiByte(codePage, 0, text, units, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return {};
    std::string narrow(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(codePage, 0, text, units, narrow.data(), bytes, nullptr, nullptr);
    return narrow;
}

std::string NarrowText(const wchar_t* text) {
    return text ? CodePageFromWide(CP_THREAD_ACP, text, std::wcslen(text)) : std::string();
}

// The caller owns the result and releases it with SysFreeString, as ScopedBstr does.
BSTR MakeBstr(const std::string& text) {
    const std::wstring wide = WideFromCodePage(CP_THREAD_ACP, text.data(), text.size());
    BSTR bstr = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    if (!bstr) throw std::bad_alloc();
    return bstr;
}

// A null text also throws, since SysAllocString returns null for it.
ScopedBstr::ScopedBstr(const wchar_t* text) : bstr(SysAllocString(text)) {
    if (!bstr) throw std::bad_alloc();
}

std::string Utf8FromWide(const std::wstring& wide) {
    return CodePageFromWide(CP_UTF8, wide.data(), wide.size());
}

std::string Utf8FromAnsi(const std::string& narrow) {
    return Utf8FromWide(WideFromCodePage(CP_THREAD_ACP, narrow.data(), narrow.size()));
}

std::wstring WideFromUtf8(const std::string& utf8) {
    return WideFromCodePage(CP_UTF8, utf8.data(), utf8.size());
}

std::string AnsiFromUtf8(const std::string& utf8) {
    const std::wstring wide = WideFromUtf8(utf8);
    return CodePageFromWide(CP_THREAD_ACP, wide.data(), wide.size());
}
