#pragma once
// How the program names what the system reported.
#include <windows.h>

#include <string>

// The system's sentence for the error code and the code, e.g. "Access is denied. (error 5)".
std::string SystemErrorText(DWORD error);
// A COM or instrumentation result as 0x and eight upper-case hexadecimal digits.
std::string ResultCodeText(HRESULT result);
