/*
 * Converts between VARIANTs and typed values. Reading coerces a temporary copy through one shared
 * helper and assigns only on success, so a failed read leaves the caller's result as it was;
 * making fills the VARIANT directly, and only the string form can return false.
 */
#include "framework/activex/variant_value.h"

#include <oleauto.h>

#include "framework/system/text_conversion.h"

namespace {

template <class Reader>
bool ReadAs(const VARIANT& value, VARTYPE type, Reader read) {
    VARIANT converted;
    VariantInit(&converted);
    // Range is checked here: a VT_I4 of 70000 read as a short does not fit VT_I2 and gives false.
    if (FAILED(VariantChangeType(&converted, const_cast<VARIANT*>(&value), 0, type))) return false;
    const bool done = read(converted);
    // Frees the BSTR of a text conversion, so `read` must copy what it keeps.
    VariantClear(&converted);
    return done;
}

}  // namespace

bool ReadVariant(const VARIANT& value, short& result) {
    return ReadAs(value, VT_I2, [&](const VARIANT& v) { return result = V_I2(&v), true; });
}

bool ReadVariant(const VARIANT& value, long& result) {
    return ReadAs(value, VT_I4, [&](const VARIANT& v) { return result = V_I4(&v), true; });
}

bool ReadVariant(const VARIANT& value, bool& result) {
    return ReadAs(value, VT_BOOL, [&](const VARIANT& v) { return result = V_BOOL(&v) != VARIANT_FALSE, true; });
}

bool ReadVariant(const VARIANT& value, std::string& result) {
    return ReadAs(value, VT_BSTR, [&](const VARIANT& v) {
        const BSTR text = V_BSTR(&v);
        const std::size_t length = SysStringLen(text);
        std::string narrow = CodePageFromWide(CP_THREAD_ACP, text, length);
        // Empty output from non-empty text means the conversion failed; an empty text is a valid
        // value.
        if (length && narrow.empty()) return false;
        result = std::move(narrow);
        return true;
    });
}

bool MakeVariant(short value, VARIANT& result) {
    VariantInit(&result);
    V_VT(&result) = VT_I2;
    V_I2(&result) = value;
    return true;
}

bool MakeVariant(long value, VARIANT& result) {
    VariantInit(&result);
    V_VT(&result) = VT_I4;
    V_I4(&result) = value;
    return true;
}

bool MakeVariant(bool value, VARIANT& result) {
    VariantInit(&result);
    V_VT(&result) = VT_BOOL;
    V_BOOL(&result) = value ? VARIANT_TRUE : VARIANT_FALSE;
    return true;
}

bool MakeVariant(const std::string& value, VARIANT& result) {
    // Set to empty first, so clearing `result` is harmless even after a false return.
    VariantInit(&result);
    const std::wstring wide = WideFromCodePage(CP_THREAD_ACP, value.data(), value.size());
    if (!value.empty() && wide.empty()) return false;
    BSTR text = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    if (!text) return false;
    // From here `result` owns the string.
    V_VT(&result) = VT_BSTR;
    V_BSTR(&result) = text;
    return true;
}
