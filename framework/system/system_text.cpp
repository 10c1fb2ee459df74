/*
 * Turns Windows error codes and HRESULTs into short text for people to read; neither function
 * keeps state.
 */
#include "framework/system/system_text.h"

#include <cstdio>

#include "framework/system/text_conversion.h"

std::string SystemErrorText(DWORD error) {
    wchar_t* message = nullptr;
    // Inserts such as %1 stay as they are because no arguments are passed. On failure `message`
    // stays null and the result is the bare code, such as "error 5".
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    std::wstring sentence = length ? std::wstring(message, length) : L"";
    LocalFree(message);
    while (!sentence.empty() && (sentence.back() == L'\n' || sentence.back() == L'\r' || sentence.back() == L' '))
        sentence.pop_back();
    const std::string code = "error " + std::to_string(error);
    return sentence.empty() ? code : Utf8FromWide(sentence) + " (" + code + ")";
}

std::string ResultCodeText(HRESULT result) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(result));
    return text;
}
