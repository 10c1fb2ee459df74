/*
 * Answers property reads on one fixture object, either by name through Get or in sequence through
 * BeginEnumeration, Next and EndEnumeration. Both routes end in Deliver, so they report value,
 * type and flavor in the same way. The enumeration list and its position are shared state behind a
 * mutex; Get uses only the fixture object and the context and takes no lock. The remaining methods
 * answer with the not-supported code.
 */
#include "simulator/class_object.h"

#include <new>

#include "simulator/not_supported.h"
#include "simulator/property_value.h"
#include "simulator/session.h"
#include "simulator/text_convert.h"
#include "simulator/variant_builder.h"

namespace sim {
namespace {

// Hands out what the caller asked for; the value is computed as it reads now.
HRESULT Deliver(const Property& prop, VARIANT* value, CIMTYPE* type, LONG* flavor) {
    // Each output may be null and is then skipped. The value comes first because it is the one
    // step that can fail; on failure type and flavor stay untouched.
    if (value) {
        const HRESULT hr = ToVariant(ValueAt(prop, CurrentSession().SecondsSinceLoad()), value);
        if (FAILED(hr)) return hr;
    }
    if (type) *type = CimTypeOf(prop);
    if (flavor)
        *flavor = IsSystemName(prop.name) ? WBEM_FLAVOR_ORIGIN_SYSTEM : WBEM_FLAVOR_ORIGIN_LOCAL;
    return WBEM_S_NO_ERROR;
}

}  // namespace

IWbemClassObject* ClassObject::Create(const FixtureObject& object, const ObjectContext& context) {
    return new (std::nothrow) ClassObject(object, context);
}

ClassObject::ClassObject(const FixtureObject& object, const ObjectContext& context)
    : object_(object), context_(context) {}

HRESULT ClassObject::Get(LPCWSTR name, LONG, VARIANT* value, CIMTYPE* type, LONG* flavor) {
    if (!name) return WBEM_E_INVALID_PARAMETER;
    // Fixture text is UTF-8, so the wide name is converted before the lookup.
    auto prop = LookupProperty(object_, Utf8(name), context_);
    if (!prop) return WBEM_E_NOT_FOUND;
    return Deliver(*prop, value, type, flavor);
}

HRESULT ClassObject::BeginEnumeration(LONG flags) {
    if (flags != 0 && flags != WBEM_FLAG_NONSYSTEM_ONLY) return WBEM_E_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(mutex_);
    // Beginning again while an enumeration is open replaces the list and restarts at its first
    // property.
    enumeration_ = EnumerationOrder(object_, flags == WBEM_FLAG_NONSYSTEM_ONLY);
    next_ = 0;
    enumerating_ = true;
    return WBEM_S_NO_ERROR;
}

HRESULT ClassObject::Next(LONG, BSTR* name, VARIANT* value, CIMTYPE* type, LONG* flavor) {
    // Cleared before any early return, so the end of the data leaves no stale output. VariantInit
    // does not free earlier contents; the caller has to clear a used VARIANT first.
    if (name) *name = nullptr;
    if (value) VariantInit(value);
    Property prop;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!enumerating_) return WBEM_E_UNEXPECTED;
        // The position stays at the end, so further calls give the same answer until the
        // enumeration is begun again or ended.
        if (next_ == enumeration_.size()) return WBEM_S_NO_MORE_DATA;
        // Copied under the lock, because another thread may replace or clear the list while
        // Deliver works outside it. The position moves on before delivery, so a property that
        // fails is not offered again.
        prop = enumeration_[next_++];
    }
    if (name && !(*name = AllocBstr(prop.name))) return WBEM_E_OUT_OF_MEMORY;
    const HRESULT hr = Deliver(prop, value, type, flavor);
    // A caller does not expect to free a name from a failed call, so it is released here.
    if (FAILED(hr) && name) {
        SysFreeString(*name);
        *name = nullptr;
    }
    return hr;
}

HRESULT ClassObject::EndEnumeration() {
    std::lock_guard<std::mutex> lock(mutex_);
    // From here Next reports WBEM_E_UNEXPECTED instead of the end of the data. Ending without an
    // open enumeration also succeeds.
    enumerating_ = false;
    enumeration_.clear();
    return WBEM_S_NO_ERROR;
}

HRESULT ClassObject::GetQualifierSet(IWbemQualifierSet** qualifiers) {
    return NotSupported(qualifiers);
}
HRESULT ClassObject::Put(LPCWSTR, LONG, VARIANT*, CIMTYPE) {
    return kNotSupported;
}
HRESULT ClassObject::Delete(LPCWSTR) {
    return kNotSupported;
}
HRESULT ClassObject::GetNames(LPCWSTR, LONG, VARIANT*, SAFEARRAY** names) {
    return NotSupported(names);
}
HRESULT ClassObject::GetPropertyQualifierSet(LPCWSTR, IWbemQualifierSet** qualifiers) {
    return NotSupported(qualifiers);
}
HRESULT ClassObject::Clone(IWbemClassObject** copy) {
    return NotSupported(copy);
}
HRESULT ClassObject::GetObjectText(LONG, BSTR* text) {
    return NotSupported(text);
}
HRESULT ClassObject::SpawnDerivedClass(LONG, IWbemClassObject** derived) {
    return NotSupported(derived);
}
HRESULT ClassObject::SpawnInstance(LONG, IWbemClassObject** instance) {
    return NotSupported(instance);
}
HRESULT ClassObject::CompareTo(LONG, IWbemClassObject*) {
    return kNotSupported;
}
HRESULT ClassObject::GetPropertyOrigin(LPCWSTR, BSTR* className) {
    return NotSupported(className);
}
HRESULT ClassObject::InheritsFrom(LPCWSTR) {
    return kNotSupported;
}
HRESULT ClassObject::GetMethod(LPCWSTR, LONG, IWbemClassObject** in, IWbemClassObject** out) {
    NotSupported(in);
    return NotSupported(out);
}
HRESULT ClassObject::PutMethod(LPCWSTR, LONG, IWbemClassObject*, IWbemClassObject*) {
    return kNotSupported;
}
HRESULT ClassObject::DeleteMethod(LPCWSTR) {
    return kNotSupported;
}
HRESULT ClassObject::BeginMethodEnumeration(LONG) {
    return kNotSupported;
}
HRESULT ClassObject::NextMethod(LONG, BSTR* name, IWbemClassObject** in, IWbemClassObject** out) {
    NotSupported(name);
    NotSupported(in);
    return NotSupported(out);
}
HRESULT ClassObject::EndMethodEnumeration() {
    return kNotSupported;
}
HRESULT ClassObject::GetMethodQualifierSet(LPCWSTR, IWbemQualifierSet** qualifiers) {
    return NotSupported(qualifiers);
}
HRESULT ClassObject::GetMethodOrigin(LPCWSTR, BSTR* className) {
    return NotSupported(className);
}

}  // namespace sim
