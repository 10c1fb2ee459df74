/*
 * Turns a VARIANT into text in a malloc buffer: Convert reads the union member that the rule for
 * its type code calls for, and Allocate copies the wording. VariantToText leaves the buffer to its
 * caller, who must release it with std::free, whereas TakeValueText frees it and returns a narrow
 * string.
 */
#include "wmi/variant_text.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/system/text_conversion.h"
#include "wmi/value_format.h"

namespace {

// Null when the allocation fails: the caller then sees no text, as for a value without one.
wchar_t* Allocate(const std::u16string& text, std::size_t bytes) {
    auto* buffer = static_cast<wchar_t*>(std::malloc(bytes));
    if (!buffer) return nullptr;
    // A text too long for the buffer is cut to leave room for the terminator: 64 bytes hold 32
    // units, so at most 31 are copied.
    const std::size_t units = text.size() < bytes / 2 ? text.size() : bytes / 2 - 1;
    std::memcpy(buffer, text.data(), units * sizeof(wchar_t));
    buffer[units] = L'\0';
    return buffer;
}

wchar_t* StringCopy(BSTR value) {
    // A null BSTR stands for an empty string, and the length runs to the first NUL.
    const std::size_t units = value ? std::wcslen(value) : 0;
    std::u16string text(reinterpret_cast<const char16_t*>(value ? value : L""), units);
    return Allocate(text, StringTextBytes(units));
}

wchar_t* Convert(const VARIANT& value) {
    switch (ValueRuleFor(value.vt)) {
    case ValueRule::Null: return Allocate(kNullText, kWordTextBytes);
    case ValueRule::Int16: return Allocate(IntegerText(value.iVal), kWordTextBytes);
    case ValueRule::Int32: return Allocate(IntegerText(value.lVal), kWordTextBytes);
    case ValueRule::Real32: return Allocate(RealText(value.fltVal), kRealTextBytes);
    case ValueRule::Real64: return Allocate(RealText(value.dblVal), kRealTextBytes);
    case ValueRule::String: return StringCopy(value.bstrVal);
    case ValueRule::NoText: return nullptr;
    case ValueRule::Boolean: return Allocate(BooleanText(value.boolVal), kWordTextBytes);
    case ValueRule::Byte: return Allocate(ByteText(value.bVal), kWordTextBytes);
    case ValueRule::ConversionError: break;
    }
    return Allocate(kConversionErrorText, kWordTextBytes);
}

}  // namespace

// Both pointers must be valid; what *text held before is overwritten without being freed.
wchar_t* VariantToText(const VARIANT* value, wchar_t** text) {
    *text = Convert(*value);
    return *text;
}

std::string TakeValueText(VARIANT& value) {
    wchar_t* text = nullptr;
    VariantToText(&value, &text);
    std::string narrow = NarrowText(text);
    std::free(text);
    // Leaves the variant VT_EMPTY, whose code 0 has no rule, so converting it again would give the
    // conversion error text.
    VariantClear(&value);
    return narrow;
}
