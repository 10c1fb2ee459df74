/*
 * Turns a fixture property into the VARIANT a client receives. ToVariant picks one of three paths:
 * raw properties get a fixed payload under their own type code, arrays go through ToArray and
 * PutElement, and other values are narrowed to the member their type code selects. The output is
 * initialised first and gets its type code only on success, so after a failure it is still
 * VT_EMPTY and owns nothing.
 */
#include "simulator/variant_builder.h"

#include <oleauto.h>

#include "simulator/text_convert.h"

namespace sim {
namespace {

// Handles fewer types than ToVariant: a VT_R4 element, for one, ends in E_INVALIDARG and fails the
// whole array.
HRESULT PutElement(SAFEARRAY* array, LONG index, VARTYPE vt, const Scalar& item) {
    switch (vt) {
        case VT_I2: {
            SHORT value = static_cast<SHORT>(item.integer);
            return SafeArrayPutElement(array, &index, &value);
        }
        case VT_I4: {
            LONG value = static_cast<LONG>(item.integer);
            return SafeArrayPutElement(array, &index, &value);
        }
        case VT_UI1: {
            BYTE value = static_cast<BYTE>(item.integer);
            return SafeArrayPutElement(array, &index, &value);
        }
        case VT_R8: {
            double value = item.real;
            return SafeArrayPutElement(array, &index, &value);
        }
        case VT_BOOL: {
            // VARIANT_TRUE is -1, so a fixture integer of 1 must be mapped, not copied.
            VARIANT_BOOL value = item.integer ? VARIANT_TRUE : VARIANT_FALSE;
            return SafeArrayPutElement(array, &index, &value);
        }
        case VT_BSTR: {
            BSTR value = AllocBstr(item.text);
            if (!value) return E_OUTOFMEMORY;
            const HRESULT hr = SafeArrayPutElement(array, &index, value);  // copies the string
            SysFreeString(value);
            return hr;
        }
    }
    return E_INVALIDARG;
}

HRESULT ToArray(const Property& prop, VARIANT* out) {
    const VARTYPE element = static_cast<VARTYPE>(prop.vt & ~kVtArray);
    SAFEARRAY* array = SafeArrayCreateVector(element, 0, static_cast<ULONG>(prop.elements.size()));
    if (!array) return WBEM_E_OUT_OF_MEMORY;
    for (size_t i = 0; i < prop.elements.size(); ++i) {
        const HRESULT hr = PutElement(array, static_cast<LONG>(i), element, prop.elements[i]);
        if (FAILED(hr)) {
            // Destroying the array also frees the strings already copied into it.
            SafeArrayDestroy(array);
            return hr;
        }
    }
    V_VT(out) = static_cast<VARTYPE>(VT_ARRAY | element);
    V_ARRAY(out) = array;
    return S_OK;
}

}  // namespace

HRESULT ToVariant(const Property& prop, VARIANT* out) {
    VariantInit(out);
    if (prop.raw) {
        // Payload zero but for its low 32 bits, whatever the type code claims.
        V_VT(out) = prop.vt;
        // The cast to ULONG prevents sign extension: an integer of -1 becomes 0x00000000FFFFFFFF.
        // Writing all 64 bits leaves no part of the payload undefined.
        out->llVal = static_cast<LONGLONG>(static_cast<ULONG>(prop.scalar.integer));
        return S_OK;
    }
    if (prop.vt & kVtArray) return ToArray(prop, out);
    switch (prop.vt) {
        case VT_EMPTY:
        case VT_NULL:
            break;
        case VT_I2:
            V_I2(out) = static_cast<SHORT>(prop.scalar.integer);
            break;
        case VT_I4:
            V_I4(out) = static_cast<LONG>(prop.scalar.integer);
            break;
        case VT_UI1:
            V_UI1(out) = static_cast<BYTE>(prop.scalar.integer);
            break;
        case VT_R4:
            V_R4(out) = static_cast<float>(prop.scalar.real);
            break;
        case VT_R8:
            V_R8(out) = prop.scalar.real;
            break;
        case VT_BOOL:
            V_BOOL(out) = prop.scalar.integer ? VARIANT_TRUE : VARIANT_FALSE;
            break;
        case VT_BSTR:
            V_BSTR(out) = AllocBstr(prop.scalar.text);
            if (!V_BSTR(out)) return WBEM_E_OUT_OF_MEMORY;
            break;
        default:
            return E_INVALIDARG;
    }
    V_VT(out) = prop.vt;
    return S_OK;
}

CIMTYPE CimTypeOf(const Property& prop) {
    // VT_NULL is 1, a number no CIM type has, so it needs its own case. Array codes pass
    // unchanged, since VT_ARRAY and CIM_FLAG_ARRAY are the same bit.
    if (prop.vt == VT_NULL) return CIM_EMPTY;
    return prop.vt;
}

}  // namespace sim
