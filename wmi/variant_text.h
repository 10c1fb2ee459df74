#pragma once
#include <windows.h>
#include <oaidl.h>

// Turns one instrumentation value into a new UTF-16 text allocated with malloc (the caller frees it with
// free), or null for the types that give no text. The text is also stored through `text`.
wchar_t* VariantToText(const VARIANT* value, wchar_t** text);
