/*
 * Keeps one shared count with interlocked operations, so threads can raise, lower and read it
 * without a lock.
 */
#include "simulator/live_objects.h"

namespace sim {
namespace {

LONG liveObjects = 0;

}  // namespace

void AddLiveObject() {
    InterlockedIncrement(&liveObjects);
}
void RemoveLiveObject() {
    InterlockedDecrement(&liveObjects);
}
LONG LiveObjectCount() {
    return InterlockedCompareExchange(&liveObjects, 0, 0);
}

}  // namespace sim
