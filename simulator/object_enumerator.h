/*
 * Declares the enumerator over a query's matches. The list and the context are fixed at creation,
 * and the only state that changes is the position, which Next reads and advances under the mutex
 * so that two threads do not receive the same entry.
 */
#pragma once
// The forward-only result of ExecQuery.
#include <wbemcli.h>
#include <windows.h>

#include <mutex>
#include <vector>

#include "simulator/live_objects.h"
#include "simulator/fixture.h"
#include "simulator/object_view.h"

namespace sim {

class ObjectEnumerator final : public com::Object<ObjectEnumerator, LiveObjects, IEnumWbemClassObject> {
public:
    static IEnumWbemClassObject* Create(std::vector<const FixtureObject*> objects,
                                        const ObjectContext& context);

    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Next(LONG timeout, ULONG count, IWbemClassObject** objects,
                                   ULONG* returned) override;
    HRESULT STDMETHODCALLTYPE NextAsync(ULONG count, IWbemObjectSink* sink) override;
    HRESULT STDMETHODCALLTYPE Clone(IEnumWbemClassObject** copy) override;
    HRESULT STDMETHODCALLTYPE Skip(LONG timeout, ULONG count) override;

private:
    ObjectEnumerator(std::vector<const FixtureObject*> objects, const ObjectContext& context);

    // These point at fixture objects and are not copies, so the fixture must outlive the
    // enumerator.
    const std::vector<const FixtureObject*> objects_;
    // Held by value, so the caller's context may go away after Create.
    const ObjectContext context_;
    std::mutex mutex_;
    size_t next_ = 0;
};

}  // namespace sim
