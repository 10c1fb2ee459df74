/*
 * Moves values between C++ types and automation VARIANTs. Reading goes through ReadAs, which
 * coerces into a temporary and hands that to a small callback; the source stays unchanged and the
 * result is written only on success. Making starts with VariantInit, so whatever the target held
 * before is overwritten, not released. Strings cross between the thread's ANSI code page and
 * UTF-16.
 */
#include "framework/variant_value.h"

#include <oleauto.h>

namespace {

// Coercion follows VariantChangeType: a VT_BSTR "12" read as VT_I4 gives 12, while "abc" makes the
// read fail.
template <class Reader>
bool ReadAs(const VARIANT& value, VARTYPE type, Reader read) {
    VARIANT converted;
    VariantInit(&converted);
    if (FAILED(VariantChangeType(&converted, const_cast<VARIANT*>(&value), 0, type))) return false;
    const bool done = read(converted);
    // Frees the BSTR that a string conversion allocated, so `read` has to copy what it needs.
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
        const int length = static_cast<int>(SysStringLen(text));
        // A null or empty BSTR is a successful read of empty text; the sizing call below would
        // fail on length 0.
        if (length == 0) return result.clear(), true;
        const int size = WideCharToMultiByte(CP_THREAD_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
        if (size <= 0) return false;
        std::string narrow(static_cast<size_t>(size), '\0');
        WideCharToMultiByte(CP_THREAD_ACP, 0, text, length, narrow.data(), size, nullptr, nullptr);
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
    VariantInit(&result);
    const int length = static_cast<int>(value.size());
    const int size = length ? MultiByteToWideChar(CP_THREAD_ACP, 0, value.data(), length, nullptr, 0) : 0;
    if (length && size <= 0) return false;
    // Empty text still gets a real BSTR of length 0, so null here means only that the allocation
    // failed.
    BSTR text = SysAllocStringLen(nullptr, static_cast<UINT>(size));
    if (!text) return false;
    if (size) MultiByteToWideChar(CP_THREAD_ACP, 0, value.data(), length, text, size);
    V_VT(&result) = VT_BSTR;
    V_BSTR(&result) = text;
    return true;
}
