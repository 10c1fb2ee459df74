#pragma once
#include <wbemcli.h>
#include <windows.h>

#include "simulator/fixture.h"

namespace sim {

// A fresh VARIANT of the property's value, owned by the caller (VariantClear).
HRESULT ToVariant(const Property& prop, VARIANT* out);

// The CIM type reported beside a value: the instrumentation numbers match the VARIANT codes here.
CIMTYPE CimTypeOf(const Property& prop);

}  // namespace sim
