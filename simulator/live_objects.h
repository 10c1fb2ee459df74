#pragma once
#include <windows.h>

namespace sim {

// Every simulator object alive (COM objects, pending asynchronous calls, delivery windows, server
// locks). DllCanUnloadNow and the tests read it.
void AddLiveObject();
void RemoveLiveObject();
LONG LiveObjectCount();

}  // namespace sim
