#pragma once
// The General page's result handler: every property of every delivered object, through the rules.
#include <windows.h>
#include <wbemcli.h>

#include "model/adapters/adapter_records.h"

void HandleGeneralResults(long count, IWbemClassObject** objects, AdapterInfo& info);
