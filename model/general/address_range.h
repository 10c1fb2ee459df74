#pragma once
#include <string>

// "%X - %X" of a resource's start and start + 31, both as unsigned 32-bit numbers; the start is the
// leading integer of the value text. The shown range is always 32 bytes long.
std::string AddressRangeText(const std::string& valueText);
