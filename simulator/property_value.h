#pragma once
#include <optional>
#include <string>

#include "simulator/fixture.h"

namespace sim {

// The property as it reads `seconds` after the fixture was loaded: a perSecond counter has grown
// by floor(N * seconds), in 64-bit arithmetic, then wrapped to its type's width.
Property ValueAt(const Property& prop, double seconds);

// The text a where clause compares: a BSTR as it stands, an integer in decimal; other types have
// none.
std::optional<std::string> ValueText(const Property& prop);

}  // namespace sim
