/*
 * Converts between UTF-8 and UTF-16 with the Win32 calls, each time measuring first and then
 * filling a buffer of that size.
 */
#include "simulator/text_convert.h"

#include <oleauto.h>

namespace sim {

std::string Utf8(const wchar_t* text) {
    if (!text || !*text) return std::string();
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return std::string();
    std::string out(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], length, nullptr, nullptr);
    // The length -1 made the count include the terminator, so "abc" measures 4 and is cut to 3.
    out.resize(static_cast<size_t>(length - 1));
    return out;
}

std::wstring Wide(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring out(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, &out[0], length);
    return out;
}

BSTR AllocBstr(const std::string& text) {
    const std::wstring wide = Wide(text);
    // An empty text still gives a non-null BSTR of length 0, so null means only a failed
    // allocation.
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

}  // namespace sim
