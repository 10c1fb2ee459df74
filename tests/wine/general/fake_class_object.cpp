#include "tests/wine/general/fake_class_object.h"

namespace {

std::shared_ptr<VARIANT> NewValue() {
    auto* value = new VARIANT;
    VariantInit(value);
    return std::shared_ptr<VARIANT>(value, [](VARIANT* v) {
        VariantClear(v);
        delete v;
    });
}

template <class Element, class Put>
FakeProperty List(const wchar_t* name, VARTYPE type, std::initializer_list<Element> elements, Put put) {
    auto value = NewValue();
    SAFEARRAY* array = SafeArrayCreateVector(type, 0, static_cast<ULONG>(elements.size()));
    LONG index = 0;
    for (const Element& element : elements) put(array, index++, element);
    value->vt = VT_ARRAY | type;
    value->parray = array;
    return {name, value};
}

}  // namespace

FakeProperty Text(const wchar_t* name, const wchar_t* text) {
    auto value = NewValue();
    value->vt = VT_BSTR;
    value->bstrVal = SysAllocString(text);
    return {name, value};
}

FakeProperty Null(const wchar_t* name) {
    auto value = NewValue();
    value->vt = VT_NULL;
    return {name, value};
}

FakeProperty Integer(const wchar_t* name, LONG number) {
    auto value = NewValue();
    value->vt = VT_I4;
    value->lVal = number;
    return {name, value};
}

FakeProperty Boolean(const wchar_t* name, bool flag) {
    auto value = NewValue();
    value->vt = VT_BOOL;
    value->boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
    return {name, value};
}

FakeProperty TextList(const wchar_t* name, std::initializer_list<const wchar_t*> elements) {
    return List(name, VT_BSTR, elements, [](SAFEARRAY* array, LONG index, const wchar_t* text) {
        BSTR element = SysAllocString(text);
        SafeArrayPutElement(array, &index, element);  // stores a copy
        SysFreeString(element);
    });
}

FakeProperty IntegerList(const wchar_t* name, std::initializer_list<LONG> numbers) {
    return List(name, VT_I4, numbers, [](SAFEARRAY* array, LONG index, LONG number) {
        SafeArrayPutElement(array, &index, &number);
    });
}

FakeClassObject::FakeClassObject(std::vector<FakeProperty> givenProperties, bool canEnumerate)
    : properties(std::move(givenProperties)), enumerable(canEnumerate) {}

STDMETHODIMP FakeClassObject::BeginEnumeration(LONG flags) {
    enumerationFlags = flags;
    if (!enumerable) return WBEM_E_FAILED;
    next = 0;
    enumerating = true;
    return WBEM_S_NO_ERROR;
}

STDMETHODIMP FakeClassObject::Next(LONG, BSTR* name, VARIANT* value, CIMTYPE*, LONG*) {
    if (!enumerating) return WBEM_E_UNEXPECTED;
    if (next == properties.size()) return WBEM_S_NO_MORE_DATA;
    const FakeProperty& property = properties[next++];
    *name = SysAllocString(property.name.c_str());
    VariantInit(value);
    VariantCopy(value, property.value.get());
    ++propertiesTaken;
    return WBEM_S_NO_ERROR;
}

STDMETHODIMP FakeClassObject::EndEnumeration() {
    enumerating = false;
    ++endEnumerations;
    return WBEM_S_NO_ERROR;
}
