#pragma once
#include <windows.h>
#include <oaidl.h>

#include <string>

// Turns one instrumentation value into a new UTF-16 text allocated with malloc (the caller frees it with
// free), or null for the types that give no text. The text is also stored through `text`.
wchar_t* VariantToText(const VARIANT* value, wchar_t** text);

// The value's text as callers use it: converted to the narrow code page, a missing text made empty,
// the UTF-16 text freed and the value cleared.
std::string TakeValueText(VARIANT& value);
