#pragma once
// The program's texts are narrow, in the ANSI code page of the thread's locale; reports are UTF-8; the
// system speaks UTF-16. Every conversion between them goes through here.
#include <windows.h>
#include <oaidl.h>

#include <cstddef>
#include <string>

// Characters outside the target code page become its default character; an unconvertible text is empty.
std::wstring WideFromCodePage(UINT codePage, const char* text, std::size_t length);
std::string CodePageFromWide(UINT codePage, const wchar_t* text, std::size_t length);

// Null-terminated UTF-16 (null reads as empty) into the ANSI code page.
std::string NarrowText(const wchar_t* text);
// A new BSTR of the narrow text; throws std::bad_alloc when it cannot be made.
BSTR MakeBstr(const std::string& text);

std::string Utf8FromAnsi(const std::string& narrow);
std::string Utf8FromWide(const std::wstring& wide);
std::wstring WideFromUtf8(const std::string& utf8);
// For the framework's narrow message boxes.
std::string AnsiFromUtf8(const std::string& utf8);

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
