#pragma once
// The simulator keeps its texts in UTF-8; COM hands it UTF-16.
#include <windows.h>

#include <string>

namespace sim {

std::string Utf8(const wchar_t* text);  // null reads as empty
std::wstring Wide(const std::string& text);
BSTR AllocBstr(const std::string& text);  // null when out of memory

}  // namespace sim
