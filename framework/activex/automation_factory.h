#pragma once
// The class factory of an automation class of the program, with the identity a registration would
// publish. It is a static object: counted references never delete it.
#include <windows.h>
#include <unknwn.h>

#include "framework/system/com_object.h"

class AutomationFactory : public com::StaticObject<AutomationFactory, IClassFactory> {
public:
    // Makes a new object and answers its interface `iid`.
    using Creator = HRESULT (*)(REFIID iid, void** object);

    AutomationFactory(const CLSID& factoryClassId, const char* className, const char* programId,
                      bool allowMultipleInstances, Creator creator)
        : classId(factoryClassId), runtimeClass(className), progId(programId),
          multipleInstances(allowMultipleInstances), create(creator) {}
    virtual ~AutomationFactory() = default;

    const CLSID& ClassId() const { return classId; }
    const char* RuntimeClass() const { return runtimeClass; }
    const char* ProgId() const { return progId; }
    bool MultipleInstances() const { return multipleInstances; }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    // Holds the application lock, as a live object does.
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

private:
    const CLSID classId;
    const char* const runtimeClass;
    const char* const progId;
    const bool multipleInstances;
    const Creator create;
};
