/*
 * Declares the IClassFactory implementation for the ping control, built on the shared COM object
 * base.
 */
#pragma once
#include <unknwn.h>

#include "ping_control/module.h"

namespace ping_control {

// Makes ping control objects; not aggregatable.
class ClassFactory final : public com::Object<ClassFactory, ModuleUses, IClassFactory> {
public:
    ClassFactory() = default;

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

private:
    // The destructor is private, so outside code cannot delete a factory; the base can, as a
    // friend.
    friend Object;
    ~ClassFactory() = default;
};

}  // namespace ping_control
