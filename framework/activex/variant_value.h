#pragma once
// Typed values to and from automation VARIANTs. Texts are narrow, in the ANSI code page of the
// current thread, as everywhere in the program.
#include <oaidl.h>

#include <string>

// False when the value does not convert to the type.
bool ReadVariant(const VARIANT& value, short& result);
bool ReadVariant(const VARIANT& value, long& result);
bool ReadVariant(const VARIANT& value, bool& result);
bool ReadVariant(const VARIANT& value, std::string& result);

// `result` must be cleared by the caller (VariantClear) once used.
bool MakeVariant(short value, VARIANT& result);
bool MakeVariant(long value, VARIANT& result);
bool MakeVariant(bool value, VARIANT& result);
bool MakeVariant(const std::string& value, VARIANT& result);
