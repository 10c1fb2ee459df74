#pragma once
// A dispatch interface whose members are known by number only: it offers no type information and
// knows no names. Derived classes count references and answer Invoke.
#include <oaidl.h>

// COM interfaces have no destructor; nothing is deleted through one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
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
#pragma GCC diagnostic pop
