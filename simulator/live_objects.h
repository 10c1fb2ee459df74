#pragma once
#include "framework/system/com_object.h"

namespace sim {

// Every simulator object alive (COM objects, pending asynchronous calls, delivery windows, server
// locks). DllCanUnloadNow and the tests read it.
using LiveObjects = com::ModuleCount<struct SimulatorModule>;

}  // namespace sim
