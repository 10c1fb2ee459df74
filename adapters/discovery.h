#pragma once
#include <wbemcli.h>

#include "adapters/adapter_records.h"

// Lists the system's network adapters once and records the supported ones. False when the query could
// not be run; the list is then empty.
bool DiscoverAdapters(IWbemServices* services, AdapterList& list, AdapterInfo& info);
