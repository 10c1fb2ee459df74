#pragma once
// The class factory of an automation class of the program, with the identity a registration would
// publish. It is a static object: counted references never delete it.
#include <windows.h>
#include <unknwn.h>

// COM interfaces have no destructor; nothing is deleted through one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class AutomationFactory : public IClassFactory {
public:
    // Makes a new object and answers its interface `iid`.
    using Creator = HRESULT (*)(REFIID iid, void** object);

    AutomationFactory(const CLSID& factoryClassId, const char* className, const char* programId,
                      bool allowMultipleInstances, Creator creator)
        : classId(factoryClassId), runtimeClass(className), progId(programId),
          multipleInstances(allowMultipleInstances), create(creator) {}
    virtual ~AutomationFactory() = default;
    AutomationFactory(const AutomationFactory&) = delete;
    AutomationFactory& operator=(const AutomationFactory&) = delete;

    const CLSID& ClassId() const { return classId; }
    const char* RuntimeClass() const { return runtimeClass; }
    const char* ProgId() const { return progId; }
    bool MultipleInstances() const { return multipleInstances; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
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
#pragma GCC diagnostic pop
