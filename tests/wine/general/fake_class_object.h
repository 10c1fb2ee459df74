#pragma once
// A result object whose properties are given in enumeration order, so a test can set the order
// that the handler reacts to.
#include <windows.h>
#include <wbemcli.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "framework/system/com_object.h"

// One property: its name and a value that the object hands out as copies.
struct FakeProperty {
    std::wstring name;
    std::shared_ptr<VARIANT> value;
};

FakeProperty Text(const wchar_t* name, const wchar_t* text);
FakeProperty Null(const wchar_t* name);
FakeProperty Integer(const wchar_t* name, LONG number);
FakeProperty Boolean(const wchar_t* name, bool value);
FakeProperty TextList(const wchar_t* name, std::initializer_list<const wchar_t*> elements);
FakeProperty IntegerList(const wchar_t* name, std::initializer_list<LONG> numbers);

// Owned by the test: its count only shows what the handler did with it, and never deletes it.
class FakeClassObject final : public com::Implements<FakeClassObject, IWbemClassObject> {
public:
    // `canEnumerate` false: BeginEnumeration fails.
    explicit FakeClassObject(std::vector<FakeProperty> givenProperties, bool canEnumerate = true);
    ~FakeClassObject() = default;

    // What the handler did with the object.
    LONG enumerationFlags = -1;
    int endEnumerations = 0;
    int propertiesTaken = 0;

    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }
    STDMETHODIMP BeginEnumeration(LONG flags) override;
    STDMETHODIMP Next(LONG flags, BSTR* name, VARIANT* value, CIMTYPE* type, LONG* flavor) override;
    STDMETHODIMP EndEnumeration() override;

    STDMETHODIMP GetQualifierSet(IWbemQualifierSet**) override { return E_NOTIMPL; }
    STDMETHODIMP Get(LPCWSTR, LONG, VARIANT*, CIMTYPE*, LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP Put(LPCWSTR, LONG, VARIANT*, CIMTYPE) override { return E_NOTIMPL; }
    STDMETHODIMP Delete(LPCWSTR) override { return E_NOTIMPL; }
    STDMETHODIMP GetNames(LPCWSTR, LONG, VARIANT*, SAFEARRAY**) override { return E_NOTIMPL; }
    STDMETHODIMP GetPropertyQualifierSet(LPCWSTR, IWbemQualifierSet**) override { return E_NOTIMPL; }
    STDMETHODIMP Clone(IWbemClassObject**) override { return E_NOTIMPL; }
    STDMETHODIMP GetObjectText(LONG, BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP SpawnDerivedClass(LONG, IWbemClassObject**) override { return E_NOTIMPL; }
    STDMETHODIMP SpawnInstance(LONG, IWbemClassObject**) override { return E_NOTIMPL; }
    STDMETHODIMP CompareTo(LONG, IWbemClassObject*) override { return E_NOTIMPL; }
    STDMETHODIMP GetPropertyOrigin(LPCWSTR, BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP InheritsFrom(LPCWSTR) override { return E_NOTIMPL; }
    STDMETHODIMP GetMethod(LPCWSTR, LONG, IWbemClassObject**, IWbemClassObject**) override { return E_NOTIMPL; }
    STDMETHODIMP PutMethod(LPCWSTR, LONG, IWbemClassObject*, IWbemClassObject*) override { return E_NOTIMPL; }
    STDMETHODIMP DeleteMethod(LPCWSTR) override { return E_NOTIMPL; }
    STDMETHODIMP BeginMethodEnumeration(LONG) override { return E_NOTIMPL; }
    STDMETHODIMP NextMethod(LONG, BSTR*, IWbemClassObject**, IWbemClassObject**) override { return E_NOTIMPL; }
    STDMETHODIMP EndMethodEnumeration() override { return E_NOTIMPL; }
    STDMETHODIMP GetMethodQualifierSet(LPCWSTR, IWbemQualifierSet**) override { return E_NOTIMPL; }
    STDMETHODIMP GetMethodOrigin(LPCWSTR, BSTR*) override { return E_NOTIMPL; }

    ULONG References() const { return references; }

private:
    std::vector<FakeProperty> properties;
    bool enumerable;
    size_t next = 0;
    bool enumerating = false;
    ULONG references = 1;
};
