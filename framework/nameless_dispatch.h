#pragma once
// A dispatch interface whose members are known by number only: it offers no type information and
// knows no names. Derived classes count references and answer Invoke.
#include <oaidl.h>

class NamelessDispatch : public IDispatch {
public:
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;

protected:
    // Not virtual, so the interface's layout stays the system's; objects delete themselves as what they are.
    ~NamelessDispatch() = default;
};
