#pragma once
#include <unknwn.h>
#include <windows.h>

#include "simulator/live_objects.h"

namespace sim {

// Makes one kind of simulator object; the session (fixture and settings) is read on first use.
class ClassFactory final : public com::Object<ClassFactory, LiveObjects, IClassFactory> {
public:
    using Creator = IUnknown* (*)();
    static IClassFactory* Create(Creator creator);

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

private:
    explicit ClassFactory(Creator creator) : creator_(creator) {}

    const Creator creator_;
};

}  // namespace sim
