#pragma once
// Delivery of ExecQueryAsync results: later, on the calling thread, through whatever message loop
// it runs, one Indicate batch or the final SetStatus per message. The first step waits out the
// delay on a timer; every other step is posted as soon as the one before has run.
#include <wbemcli.h>
#include <windows.h>

#include <cstdint>
#include <vector>

#include "simulator/fixture.h"
#include "simulator/object_view.h"

namespace sim {

struct AsyncCall {
    IWbemObjectSink* sink = nullptr;  // one reference, owned by the call
    std::vector<const FixtureObject*> objects;
    ObjectContext context;
    uint32_t batch = 1;
    uint32_t delayMs = 0;
    HRESULT status = WBEM_S_NO_ERROR;
};

// Queues the call on the calling thread and takes over its sink reference. On failure the
// reference is still the caller's.
HRESULT ScheduleDelivery(const AsyncCall& call);

// Drops every pending call of `sink`, on any thread, and releases their references. True when
// something was pending.
bool CancelDeliveries(IWbemObjectSink* sink);

// At unload: the window class of the deliveries goes with the DLL that holds its procedure.
void UnregisterDeliveryWindowClass();

}  // namespace sim
