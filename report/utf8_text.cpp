/*
 * Converts text between UTF-8, the thread's ANSI code page and UTF-16. The system converts only to
 * or from UTF-16, so the ANSI and UTF-8 pair goes through it in two steps. Empty input and a
 * failed conversion both give an empty string.
 */
#include "report/utf8_text.h"

#include <windows.h>

namespace {

std::wstring Widen(UINT codePage, const std::string& text) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    // This call only measures and the next one writes. With an explicit length no terminator is
    // counted, and embedded nulls survive.
    const int units = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    if (units <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), units);
    return wide;
}

std::string Narrow(UINT codePage, const std::wstring& wide) {
    if (wide.empty()) return {};
    const int units = static_cast<int>(wide.size());
    // The last two arguments must be null for CP_UTF8.
    const int bytes = WideCharToMultiByte(codePage, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return {};
    std::string narrow(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), units, narrow.data(), bytes, nullptr, nullptr);
    return narrow;
}

}  // namespace

std::string Utf8FromWide(const std::wstring& wide) {
    return Narrow(CP_UTF8, wide);
}

std::string Utf8FromAnsi(const std::string& narrow) {
    return Utf8FromWide(Widen(CP_THREAD_ACP, narrow));
}

std::wstring WideFromUtf8(const std::string& utf8) {
    return Widen(CP_UTF8, utf8);
}

std::string AnsiFromUtf8(const std::string& utf8) {
    return Narrow(CP_THREAD_ACP, WideFromUtf8(utf8));
}
