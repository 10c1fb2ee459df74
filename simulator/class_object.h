/*
 * Declares the COM object through which a caller reads one fixture object. Create hands out the
 * first reference; Get then works at any time, while Next needs an earlier BeginEnumeration and
 * stops working after EndEnumeration. Those three calls share one list and one position, kept
 * under a mutex.
 */
#pragma once
// One fixture object seen through IWbemClassObject: Get and property enumeration; the rest is
// not supported.
#include <wbemcli.h>
#include <windows.h>

#include <mutex>
#include <vector>

#include "simulator/live_objects.h"
#include "simulator/fixture.h"
#include "simulator/object_view.h"

namespace sim {

// There is one enumeration per object, not per caller: two loops running over the same object at
// once would each see only part of the properties.
class ClassObject final : public com::Object<ClassObject, LiveObjects, IWbemClassObject> {
public:
    // The caller owns the one reference; null when out of memory.
    static IWbemClassObject* Create(const FixtureObject& object, const ObjectContext& context);

    HRESULT STDMETHODCALLTYPE GetQualifierSet(IWbemQualifierSet** qualifiers) override;
    HRESULT STDMETHODCALLTYPE Get(LPCWSTR name, LONG flags, VARIANT* value, CIMTYPE* type,
                                  LONG* flavor) override;
    HRESULT STDMETHODCALLTYPE Put(LPCWSTR name, LONG flags, VARIANT* value, CIMTYPE type) override;
    HRESULT STDMETHODCALLTYPE Delete(LPCWSTR name) override;
    HRESULT STDMETHODCALLTYPE GetNames(LPCWSTR qualifier, LONG flags, VARIANT* qualifierValue,
                                       SAFEARRAY** names) override;
    HRESULT STDMETHODCALLTYPE BeginEnumeration(LONG flags) override;
    HRESULT STDMETHODCALLTYPE Next(LONG flags, BSTR* name, VARIANT* value, CIMTYPE* type,
                                   LONG* flavor) override;
    HRESULT STDMETHODCALLTYPE EndEnumeration() override;
    HRESULT STDMETHODCALLTYPE GetPropertyQualifierSet(LPCWSTR property,
                                                      IWbemQualifierSet** qualifiers) override;
    HRESULT STDMETHODCALLTYPE Clone(IWbemClassObject** copy) override;
    HRESULT STDMETHODCALLTYPE GetObjectText(LONG flags, BSTR* text) override;
    HRESULT STDMETHODCALLTYPE SpawnDerivedClass(LONG flags, IWbemClassObject** derived) override;
    HRESULT STDMETHODCALLTYPE SpawnInstance(LONG flags, IWbemClassObject** instance) override;
    HRESULT STDMETHODCALLTYPE CompareTo(LONG flags, IWbemClassObject* other) override;
    HRESULT STDMETHODCALLTYPE GetPropertyOrigin(LPCWSTR name, BSTR* className) override;
    HRESULT STDMETHODCALLTYPE InheritsFrom(LPCWSTR ancestor) override;
    HRESULT STDMETHODCALLTYPE GetMethod(LPCWSTR name, LONG flags, IWbemClassObject** in,
                                        IWbemClassObject** out) override;
    HRESULT STDMETHODCALLTYPE PutMethod(LPCWSTR name, LONG flags, IWbemClassObject* in,
                                        IWbemClassObject* out) override;
    HRESULT STDMETHODCALLTYPE DeleteMethod(LPCWSTR name) override;
    HRESULT STDMETHODCALLTYPE BeginMethodEnumeration(LONG flags) override;
    HRESULT STDMETHODCALLTYPE NextMethod(LONG flags, BSTR* name, IWbemClassObject** in,
                                         IWbemClassObject** out) override;
    HRESULT STDMETHODCALLTYPE EndMethodEnumeration() override;
    HRESULT STDMETHODCALLTYPE GetMethodQualifierSet(LPCWSTR method,
                                                    IWbemQualifierSet** qualifiers) override;
    HRESULT STDMETHODCALLTYPE GetMethodOrigin(LPCWSTR method, BSTR* className) override;

private:
    ClassObject(const FixtureObject& object, const ObjectContext& context);

    // Held by reference, so the fixture object has to outlive this one; COM reference counts do
    // not keep it alive.
    const FixtureObject& object_;
    const ObjectContext context_;
    // Guards the three enumeration members below. The two members above are fixed at construction
    // and are read without it.
    std::mutex mutex_;
    // Tells a missing BeginEnumeration from a finished list: on a new object next_ also equals the
    // list's size (0 and 0), yet Next must fail there and not report the end.
    bool enumerating_ = false;
    // Copies of the properties, in the order in which Next returns them.
    std::vector<Property> enumeration_;
    // Index of the property that Next returns next, from 0 up to the list's size.
    size_t next_ = 0;
};

}  // namespace sim
