/*
 * Walks a fixed list of fixture objects and wraps each in a new ClassObject only when Next reaches
 * it. The position moves forward only; Reset, NextAsync, Clone and Skip answer kNotSupported.
 */
#include "simulator/object_enumerator.h"

#include <new>

#include "simulator/class_object.h"
#include "simulator/not_supported.h"

namespace sim {

IEnumWbemClassObject* ObjectEnumerator::Create(std::vector<const FixtureObject*> objects,
                                               const ObjectContext& context) {
    return new (std::nothrow) ObjectEnumerator(std::move(objects), context);
}

ObjectEnumerator::ObjectEnumerator(std::vector<const FixtureObject*> objects,
                                   const ObjectContext& context)
    : objects_(std::move(objects)), context_(context) {}

HRESULT ObjectEnumerator::Next(LONG, ULONG count, IWbemClassObject** objects, ULONG* returned) {
    if (!objects || !returned) return WBEM_E_INVALID_PARAMETER;
    *returned = 0;
    std::lock_guard<std::mutex> lock(mutex_);
    // Asking for 5 with 3 left stores 3 objects and returns WBEM_S_FALSE; asking for 0 returns
    // WBEM_S_NO_ERROR. The timeout is ignored, as the list is already complete.
    while (*returned < count && next_ < objects_.size()) {
        IWbemClassObject* object = ClassObject::Create(*objects_[next_], context_);
        // next_ still points at the object that could not be wrapped, so a later call tries it
        // again.
        if (!object) return WBEM_E_OUT_OF_MEMORY;
        objects[(*returned)++] = object;
        ++next_;
    }
    return *returned == count ? WBEM_S_NO_ERROR : WBEM_S_FALSE;
}

HRESULT ObjectEnumerator::Reset() {
    return kNotSupported;
}
HRESULT ObjectEnumerator::NextAsync(ULONG, IWbemObjectSink*) {
    return kNotSupported;
}
HRESULT ObjectEnumerator::Clone(IEnumWbemClassObject** copy) {
    return NotSupported(copy);
}
HRESULT ObjectEnumerator::Skip(LONG, ULONG) {
    return kNotSupported;
}

}  // namespace sim
