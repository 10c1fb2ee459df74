/*
 * Turns a class-object request into a simulator object: the stored creator runs after the session
 * has been touched, and com::HandOver delivers its result as the requested interface.
 */
#include "simulator/class_factory.h"

#include <new>

#include "simulator/session.h"

namespace sim {

IClassFactory* ClassFactory::Create(Creator creator) {
    return new (std::nothrow) ClassFactory(creator);
}

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Refused before the creator runs, so there is nothing to release.
    if (outer) return CLASS_E_NOAGGREGATION;
    CurrentSession();
    return com::HandOver(creator_(), iid, object);
}

HRESULT ClassFactory::LockServer(BOOL lock) {
    return LiveObjects::Lock(lock);
}

}  // namespace sim
