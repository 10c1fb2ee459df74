#pragma once
#include <wbemcli.h>

#include <functional>

#include "model/adapters/adapter_records.h"

// Called right after each adapter is recorded, with the list and the texts as they stand then.
using AdapterRecorded = std::function<void(const AdapterList& list, const AdapterInfo& info)>;

// Lists the system's network adapters once and records the supported ones. False when the query could
// not be run; the list is then empty.
bool DiscoverAdapters(IWbemServices* services, AdapterList& list, AdapterInfo& info,
                      const AdapterRecorded& recorded = {});
