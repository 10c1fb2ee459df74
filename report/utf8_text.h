#pragma once
// Reports are UTF-8; the program's own texts are narrow in the thread's ANSI code page, and the
// system speaks UTF-16.
#include <string>

std::string Utf8FromAnsi(const std::string& narrow);
std::string Utf8FromWide(const std::wstring& wide);
std::wstring WideFromUtf8(const std::string& utf8);
// For the framework's narrow message boxes; characters outside the code page become its default.
std::string AnsiFromUtf8(const std::string& utf8);
